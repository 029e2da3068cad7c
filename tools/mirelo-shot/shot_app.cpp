/*
 * Runs the whole program once against a throwaway data directory and saves its window as a PNG.
 * takeAppShot sets up storage, grabStarted drives startup and the grab, and storage closes
 * afterwards. Failures come back as text.
 */
#include "app/startup.h"
#include "component_data/data_source/local/app_paths.h"
#include "component_data/data_source/local/local_boxes.h"
#include "framework/actions.h"
#include "shot.h"

#include <QEventLoop>
#include <QImage>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTimer>

namespace {

void waitMs(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

QImage grabStarted(Startup& startup, const ShotRequest& request) {
    bool started = false;
    QEventLoop loop;
    // State goes in as parameters, not captures: the lambda object dies after this statement,
    // while the coroutine may still be suspended.
    spawn([](Startup& s, bool& done, QEventLoop& l) -> QCoro::Task<> {
        co_await s.run();
        done = true;
        l.quit();
    }(startup, started, loop));
    // If run() finished without suspending, quit() came before exec() and had no effect, so
    // entering the loop now would hang.
    if (!started)
        loop.exec();
    QQuickWindow* window = startup.window();
    if (!window)
        return {};
    window->resize(request.size);
    waitMs(request.settleMs);
    return window->grabWindow();
}

} // namespace

QString takeAppShot(const ShotRequest& request) {
    // A first run: fresh local data, the service at its configured address.
    QTemporaryDir data;
    AppPaths::setDataDirectory(data.path());
    openPersistedValues();
    QImage image;
    {
        Startup startup;
        image = grabStarted(startup, request);
    } // the frame goes before the boxes close: its holders may still write
    LocalBoxes::closeAll();
    // Covers both the missing window and a failed grab.
    if (image.isNull())
        return QStringLiteral("the program built no window, or it could not be grabbed");
    if (!image.save(request.output, "PNG"))
        return QStringLiteral("cannot write ") + request.output;
    return {};
}
