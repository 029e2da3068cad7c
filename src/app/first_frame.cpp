#include "first_frame_report.h"

#include <QQuickWindow>
#include <cstdio>

void reportFirstFrameIfAsked(QQuickWindow* window) {
    if (!qEnvironmentVariableIsSet("MIRELO_REPORT_FIRST_FRAME"))
        return;
    auto once = std::make_shared<QMetaObject::Connection>();
    *once = QObject::connect(window, &QQuickWindow::frameSwapped, window, [once] {
        QObject::disconnect(*once);
        std::puts("first-frame");
        std::fflush(stdout);
    });
}
