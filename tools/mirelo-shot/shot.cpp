/*
 * Loads a QML view, waits until it has drawn and settled, and saves its picture as PNG. The result
 * is an error text, empty on success. Waiting is done in nested event loops, so the call blocks
 * while Qt goes on working.
 */
#include "shot.h"

#include <QEventLoop>
#include <QImage>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTimer>

namespace {

// Keeps events running during the wait, unlike a sleep, which would freeze loading and animations.
void waitMs(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace

QString takeShot(const ShotRequest& request) {
    QQuickView view;
    // Set before the source is loaded, because its imports are resolved then.
    view.engine()->addImportPath(QStringLiteral("qrc:/qt/qml"));
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    view.resize(request.size);
    view.setSource(request.source);
    if (view.status() == QQuickView::Error) {
        QString reasons;
        for (const QQmlError& error : view.errors())
            reasons += error.toString() + QLatin1Char('\n');
        return reasons;
    }
    view.show();
    // Ready once a frame has been drawn; then give images and animations their time.
    QEventLoop frame;
    QObject::connect(&view, &QQuickWindow::frameSwapped, &frame, &QEventLoop::quit);
    // Upper limit for a view that never swaps a frame: after five seconds the grab is tried
    // anyway.
    QTimer::singleShot(5000, &frame, &QEventLoop::quit);
    frame.exec();
    waitMs(request.settleMs);
    const QImage image = view.grabWindow();
    if (image.isNull())
        return QStringLiteral("the view could not be grabbed");
    if (!image.save(request.output, "PNG"))
        return QStringLiteral("cannot write ") + request.output;
    return {};
}
