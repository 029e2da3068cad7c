#include "startup.h"

#include "component_data/data_source/local/local_boxes.h"
#include "developer_switches.h"
#include "framework/actions.h"
#include "framework/guarded_application.h"
#include "framework/logger.h"

#include <QQuickStyle>
#include <QtWebView/QtWebView>

int runMirelo(int argc, char** argv) {
    QtWebView::initialize(); // the web engine must be set up before the application object
    GuardedApplication app(argc, argv); // 1. the toolkit's binding to the platform
    L::init();                          // 2. the logger
    applyDeveloperSwitches();           // development builds only
    QQuickStyle::setStyle(QStringLiteral("Basic"));
    // 3. The dark system overlay style matters only on phones, whose layers apply it.
    openPersistedValues(); // 4.
    int code = 0;
    {
        Startup startup;
        spawn(startup.run()); // 5.–7.
        code = app.exec();
    } // the frame goes first: what its state holders write on the way out still has its boxes
    LocalBoxes::closeAll(); // every box reaches the disk before the process ends
    return code;
}
