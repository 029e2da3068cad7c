/*
 * Runs Qt Quick tests with four QML plugins linked in, opening the test data once the application
 * exists and adding imports to the QML engine.
 */
#include "quick_test_data.h"

#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest>

Q_IMPORT_QML_PLUGIN(Mirelo_FrameworkPlugin)
Q_IMPORT_QML_PLUGIN(Mirelo_ConstantPlugin)
Q_IMPORT_QML_PLUGIN(Mirelo_UIPlugin)
Q_IMPORT_QML_PLUGIN(Mirelo_CorePlugin)

class Setup : public QObject {
    Q_OBJECT
    QuickTestData m_data;

public slots:
    void applicationAvailable() { m_data.open(); }
    void qmlEngineAvailable(QQmlEngine* engine) { QuickTestData::addImports(engine); }
};

QUICK_TEST_MAIN_WITH_SETUP(core_dialogs, Setup)

#include "tst_core_dialogs.moc"
