// Qt Quick tests of the frames, the home shell and the snapshot share, over a real (temporary)
// local store.
#include "await_task.h"
#include "component_data/data_source/local/prefs/prefs.h"
#include "module_core/account/user_bloc.h"
#include "module_core/router/route_table.h"
#include "module_user/user_routes.h"
#include "quick_test_data.h"
#include "share_probe.h"

#include <QFile>
#include <QQmlContext>
#include <QQmlEngine>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest>

Q_IMPORT_QML_PLUGIN(Mirelo_FrameworkPlugin)
Q_IMPORT_QML_PLUGIN(Mirelo_ConstantPlugin)
Q_IMPORT_QML_PLUGIN(Mirelo_UIPlugin)
Q_IMPORT_QML_PLUGIN(Mirelo_CorePlugin)
Q_IMPORT_QML_PLUGIN(Mirelo_UserPlugin)
Q_IMPORT_QML_PLUGIN(Mirelo_AppPlugin)

// Lets the QML tests log a user in and out without a service.
class TestAccount : public QObject {
    Q_OBJECT

public:
    Q_INVOKABLE void logIn(const QString& nickname) {
        TokenDO token;
        token.accessToken = QStringLiteral("token");
        awaitTask(Prefs::instance().saveToken(token));
        UserProfileDO profile;
        profile.id = 1;
        profile.nickname = nickname;
        UserBLoC::instance()->user().add(profile);
    }
    Q_INVOKABLE void logOut() { awaitTask(UserBLoC::instance()->performLogout(false)); }
};

class Setup : public QObject {
    Q_OBJECT
    QuickTestData m_data;
    TestAccount m_account;
    ShareProbe m_share;

public slots:
    void applicationAvailable() {
        m_data.open();
        installUserRoutes();
        // The poster's screens stand for a screen the program does not have yet.
        setScreenExistsForTest([](const QUrl& screen) {
            return !screen.path().contains(QLatin1String("/Poster")) &&
                   QFile::exists(u':' + screen.path());
        });
    }
    void qmlEngineAvailable(QQmlEngine* engine) {
        QuickTestData::addImports(engine);
        engine->rootContext()->setContextProperty(QStringLiteral("testAccount"), &m_account);
        engine->rootContext()->setContextProperty(QStringLiteral("testShare"), &m_share);
    }
};

QUICK_TEST_MAIN_WITH_SETUP(home, Setup)

#include "tst_home_qml.moc"
