#include "first_frame.h"

#include <QQuickWindow>
#include <cstdio>

void onFirstFrame(QQuickWindow* window, std::function<void()> work) {
    auto once = std::make_shared<QMetaObject::Connection>();
    // The window as context: under a threaded render loop the signal comes from the render
    // thread, and the work runs on the window's own.
    *once = QObject::connect(window, &QQuickWindow::frameSwapped, window,
                             [once, work = std::move(work)] {
                                 QObject::disconnect(*once);
                                 work();
                             });
}

void reportFirstFrameIfAsked(QQuickWindow* window) {
    if (!qEnvironmentVariableIsSet("MIRELO_REPORT_FIRST_FRAME"))
        return;
    onFirstFrame(window, [] {
        std::puts("first-frame");
        std::fflush(stdout);
    });
}
