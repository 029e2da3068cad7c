// Qt Quick tests of the account's dialogs over a real (temporary) local store.
#include "quick_test_data.h"

#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest>

Q_IMPORT_QML_PLUGIN(Mirelo_FrameworkPlugin)
Q_IMPORT_QML_PLUGIN(Mirelo_ConstantPlugin)
Q_IMPORT_QML_PLUGIN(Mirelo_UIPlugin)
Q_IMPORT_QML_PLUGIN(Mirelo_CorePlugin)
Q_IMPORT_QML_PLUGIN(Mirelo_UserPlugin)

class Setup : public QObject {
    Q_OBJECT
    QuickTestData m_data;

public slots:
    void applicationAvailable() { m_data.open(); }
    void qmlEngineAvailable(QQmlEngine* engine) { QuickTestData::addImports(engine); }
};

QUICK_TEST_MAIN_WITH_SETUP(account_dialogs, Setup)

#include "tst_account_dialogs.moc"
