// Qt Quick tests of the share centre, the poster and the invitation-code page, against the
// development service in this process.
#include "../module_app/share_probe.h"
#include "component_constant/resource/app_settings.h"
#include "module_user/user_routes.h"
#include "quick_test_data.h"
#include "sharing_harness.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest>

// Plugins of static QML modules are linked in only when something refers to them, so the modules
// the tests load are named here.
Q_IMPORT_QML_PLUGIN(Mirelo_FrameworkPlugin)
Q_IMPORT_QML_PLUGIN(Mirelo_ConstantPlugin)
Q_IMPORT_QML_PLUGIN(Mirelo_UIPlugin)
Q_IMPORT_QML_PLUGIN(Mirelo_CorePlugin)
Q_IMPORT_QML_PLUGIN(Mirelo_UserPlugin)
Q_IMPORT_QML_PLUGIN(Mirelo_AppPlugin)

class Setup : public QObject {
    Q_OBJECT
    QuickTestData m_data;
    // Declared in the order they are built on one another, because members are destroyed in
    // reverse: the harness goes first, then the accounts, then the service.
    std::unique_ptr<ServerHarness> m_service;
    std::unique_ptr<ServiceAccounts> m_accounts;
    std::unique_ptr<SharingHarness> m_harness;
    ShareProbe m_share;

public slots:
    void applicationAvailable() {
        m_data.open();
        installUserRoutes();
        UserBLoC::instance()->setProtocolAgreed(true); // the phone home asks for it otherwise
        m_service = std::make_unique<ServerHarness>();
        // The address holds the port the service really got, so this can only follow its
        // construction.
        AppSettings::overrideForTest(
            QStringLiteral("ServiceBaseUrl"),
            QStringLiteral("http://127.0.0.1:%1/api").arg(m_service->port()));
        m_accounts = std::make_unique<ServiceAccounts>(*m_service);
        m_harness = std::make_unique<SharingHarness>(*m_accounts);
    }
    void qmlEngineAvailable(QQmlEngine* engine) {
        QuickTestData::addImports(engine);
        // Qt Quick Test calls applicationAvailable() first, so the harness exists by now. The
        // context does not own either object; both stay with Setup.
        engine->rootContext()->setContextProperty(QStringLiteral("testSharing"), m_harness.get());
        engine->rootContext()->setContextProperty(QStringLiteral("testShare"), &m_share);
    }
};

QUICK_TEST_MAIN_WITH_SETUP(sharing, Setup)

#include "tst_sharing_qml.moc"
