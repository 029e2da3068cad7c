#include "single_instance.h"
#include "startup.h"

#include "component_data/data_source/local/app_paths.h"
#include "component_data/data_source/local/local_boxes.h"
#include "developer_switches.h"
#include "framework/actions.h"
#include "framework/cursor_rest.h"
#include "framework/guarded_application.h"
#include "framework/logger.h"
#include "framework/orderly_quit.h"
#include "renderer_choice.h"

#include <QQuickStyle>
#include <QQuickWindow>
#include <QSessionManager>

namespace {

void logRendererChoice(const RendererChoice& choice) {
    if (!choice.probed) {
        L::i(QStringLiteral("渲染: 由工具包或开发者选择"));
        return;
    }
    const QString drawer =
        choice.openGlRenderer.isEmpty() ? QStringLiteral("无 OpenGL") : choice.openGlRenderer;
    L::i(QStringLiteral("渲染: %1, %2 (判断用时 %3 ms)")
             .arg(drawer,
                  choice.software ? QStringLiteral("使用软件渲染") : QStringLiteral("使用 GPU"))
             .arg(choice.probeMs, 0, 'f', 1));
}

} // namespace

int runMirelo(int argc, char** argv) {
    // The in-app web engine loads when a web page first opens; all it needs before the
    // application object is contexts it can share (loading the engine itself here costs the
    // first frame about 60 ms and 20 MB that most runs never use).
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    GuardedApplication app(argc, argv); // 1. the toolkit's binding to the platform
    // The desktop matches the window to the menu entry (and its icon) by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.mirelo.app"));
    L::init();                // 2. the logger
    applyDeveloperSwitches(); // development builds only
    // One program per data directory: a second start brings the first one forward and ends,
    // instead of running without the store the first one holds.
    SingleInstance instance(AppPaths::dataDirectory());
    if (!instance.acquire())
        return instance.handOver() ? 0 : 1;
    logRendererChoice(chooseRenderer()); // before the first window
    QQuickStyle::setStyle(QStringLiteral("Basic"));
    CursorRest cursorRest;
    // 3. The dark system overlay style matters only on phones, whose layers apply it.
    openPersistedValues();   // 4.
    OrderlyQuit orderlyQuit; // SIGTERM, SIGINT, SIGHUP end the event loop, then all below runs
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &app,
                     [](QSessionManager&) { saveEverythingNow(); });
    int code = 0;
    {
        Startup startup;
        QObject::connect(&instance, &SingleInstance::raiseRequested, &app, [&startup] {
            if (QQuickWindow* window = startup.window()) {
                window->show();
                window->raise();
                window->requestActivate();
            }
        });
        spawn(startup.run()); // 5.–7.
        code = app.exec();
        settleBeforeQuit();
    } // the frame goes first: what its state holders write on the way out still has its boxes
    LocalBoxes::closeAll(); // every box reaches the disk before the process ends
    return code;
}
