/*
 * Starts the Qt Quick tests of the workspace views with a local store of their own and the
 * placeholders for empty, failed and loading states, but no service.
 */
#include "framework/state_defaults.h"
#include "quick_test_data.h"

#include <QQmlEngine>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest>

Q_IMPORT_QML_PLUGIN(Mirelo_FrameworkPlugin)
Q_IMPORT_QML_PLUGIN(Mirelo_ConstantPlugin)
Q_IMPORT_QML_PLUGIN(Mirelo_UIPlugin)
Q_IMPORT_QML_PLUGIN(Mirelo_CorePlugin)
Q_IMPORT_QML_PLUGIN(Mirelo_LifestylePlugin)
Q_IMPORT_QML_PLUGIN(Mirelo_WorkspacePlugin)

class Setup : public QObject {
    Q_OBJECT
    QuickTestData m_data;

public slots:
    // Called before any engine exists, so the placeholders are known when the first view is
    // created.
    void applicationAvailable() {
        m_data.open();
        // The placeholders the start-up installs.
        StateDefaults::instance()->install(
            QUrl(QStringLiteral("qrc:/qt/qml/Mirelo/UI/NoData.qml")),
            QUrl(QStringLiteral("qrc:/qt/qml/Mirelo/UI/ErrorOccurred.qml")),
            QUrl(QStringLiteral("qrc:/qt/qml/Mirelo/UI/VectorAnimation.qml")));
    }
    // Called for each test file, as each gets its own engine.
    void qmlEngineAvailable(QQmlEngine* engine) { QuickTestData::addImports(engine); }
};

QUICK_TEST_MAIN_WITH_SETUP(workspace_views, Setup)

#include "tst_workspace_views.moc"
