/*
 * Asks the router where a path or link leads and checks the answer as plain data, a map with the
 * screen, presentation, properties and id, so no screen has to be loaded. The link opener is
 * checked by what it sets off: push requests, toasts and the clipboard. Login state is stored in a
 * temporary directory. The router, its table of initialisers and steps, and the platform override
 * are process-wide, so what a test puts in is taken out again before the next one.
 */
#include "await_task.h"
#include "component_data/data_source/data_source.h"
#include "component_data/data_source/local/app_paths.h"
#include "component_data/data_source/local/flags.h"
#include "component_data/data_source/local/local_boxes.h"
#include "component_data/data_source/local/prefs/prefs.h"
#include "framework/toasts.h"
#include "log_capture.h"
#include "module_core/router/link_opener.h"
#include "module_core/router/navigator.h"
#include "module_core/router/route_table.h"
#include "module_core/router/router.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The two home screens: a desktop frame gets the first, a mobile frame the second. A name that
// leads nowhere falls back to the one that fits the frame.
const QString homeDest = QStringLiteral("qrc:/qt/qml/Mirelo/App/HomeDest.qml");
const QString homeScreen = QStringLiteral("qrc:/qt/qml/Mirelo/App/HomeScreen.qml");

} // namespace

class RouterTest : public QObject {
    Q_OBJECT
    QTemporaryDir m_data;
    // Bare file names such as MyCreationScreen.qml, since the check compares them with the last
    // part of the screen's URL.
    QStringList m_missingScreens; // screens the program "does not have yet"

    // Being logged in is a stored access token. The save or logout is awaited, so a route asked
    // for next already sees the new state.
    void setLoggedIn(bool loggedIn) {
        if (loggedIn) {
            TokenDO token;
            token.accessToken = QStringLiteral("t");
            awaitTask(Prefs::instance().saveToken(token));
        } else {
            awaitTask(Prefs::instance().logout());
        }
    }

private slots:
    void initTestCase() {
        AppPaths::overrideDataDirectoryForTest(m_data.path());
        LocalBoxes::openPersistedValues();
        awaitTask(DataSource::init());
        // Stays set for the whole run and reads the list at each call, so a test hides a screen
        // just by adding its name. With the list empty, each screen counts as there.
        setScreenExistsForTest(
            [this](const QUrl& screen) { return !m_missingScreens.contains(screen.fileName()); });
    }

    // Qt Test calls this after each data row too, so a phone platform or a hidden screen does not
    // carry over into the next row.
    void cleanup() {
        Flags::clearOverrideForTest();
        m_missingScreens.clear();
    }

    // Platform and frame form are separate columns because they decide different things: the home
    // screen and the login demand follow the frame, while login as a dialog or a page follows the
    // platform.
    void routes_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QVariantMap>("arguments");
        QTest::addColumn<bool>("phone");       // the platform
        QTest::addColumn<bool>("mobileFrame"); // the frame's form
        QTest::addColumn<bool>("loggedIn");
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("presentation");
        QTest::addColumn<bool>("warned");

        const QVariantMap none;
        QTest::newRow("/ on the desktop frame")
            << "/" << none << false << false << false << homeDest << "page" << false;
        QTest::newRow("/ on the phone frame")
            << "/" << none << true << true << false << homeScreen << "page" << false;
        // With three slashes the host is empty and the path is /app/home; with two, "app" would be
        // read as the host.
        QTest::newRow("own scheme home link") << "mirelo:///app/home" << none << false << false
                                              << false << homeDest << "page" << false;
        // Sent to the login screen without a warning: the route exists, so this does not count as
        // a missing one.
        QTest::newRow("settings without login, phone frame")
            << "/user/settings" << none << true << true << false
            << "qrc:/qt/qml/Mirelo/User/LoginScreen.qml"
            << "page" << false;
        QTest::newRow("settings without login, desktop frame")
            << "/user/settings" << none << false << false << false
            << "qrc:/qt/qml/Mirelo/User/SettingsScreen.qml"
            << "page" << false;
        QTest::newRow("settings logged in, phone frame")
            << "/user/settings" << none << true << true << true
            << "qrc:/qt/qml/Mirelo/User/SettingsScreen.qml"
            << "page" << false;
        // The frame is mobile in this row and the next; only the platform differs, and it turns
        // the dialog into a page.
        QTest::newRow("login on a desktop computer, portrait frame")
            << "/user/login" << none << false << true << false
            << "qrc:/qt/qml/Mirelo/User/LoginDest.qml"
            << "dialog" << false;
        QTest::newRow("login on a phone") << "/user/login" << none << true << true << false
                                          << "qrc:/qt/qml/Mirelo/User/LoginScreen.qml"
                                          << "page" << false;
        QTest::newRow("unknown name")
            << "/nowhere" << none << false << false << false << homeDest << "page" << true;
        QTest::newRow("under /index")
            << "/index" << none << false << false << false << homeDest << "page" << true;
        QTest::newRow("under /lifestyle")
            << "/lifestyle/x" << none << true << true << false << homeScreen << "page" << true;
        QTest::newRow("screen not built yet") << "/workspace/my_creation" << none << false << false
                                              << false << homeDest << "page" << true;
    }
    void routes() {
        QFETCH(QString, name);
        QFETCH(QVariantMap, arguments);
        QFETCH(bool, phone);
        QFETCH(bool, mobileFrame);
        QFETCH(bool, loggedIn);
        QFETCH(QString, screen);
        QFETCH(QString, presentation);
        QFETCH(bool, warned);
        // Without an override the platform is the one the test runs on, so the other rows expect a
        // desktop computer.
        if (phone)
            Flags::overrideForTest(Flags::Platform::Android);
        // Tied to the row by its tag: if the tag is renamed here or there alone, the screen is no
        // longer hidden and the row fails.
        if (QByteArray(QTest::currentDataTag()) == "screen not built yet")
            m_missingScreens << QStringLiteral("MyCreationScreen.qml");
        setLoggedIn(loggedIn);
        // Made after the login change, so it takes in what the routing logs and not what the
        // set-up did.
        LogCapture log;

        const QVariantMap route = Router::instance()->route(name, arguments, mobileFrame);

        QCOMPARE(route.value("screen").toUrl().toString(), screen);
        QCOMPARE(route.value("presentation").toString(), presentation);
        // Looks for a part of the router's warning, so a new wording there has to be followed
        // here.
        QCOMPARE(log.contains(QtWarningMsg, QStringLiteral("即将跳转到首页")), warned);
        QCOMPARE(route.value("missing").toBool(), warned); // the frame then stays where it is
    }

    void queryParametersWinOverArguments() {
        // Hands the arguments back unchanged, so the route's properties show the merged map
        // itself.
        setRouteInitialiser(QStringLiteral("/core/chat"), [](const QVariantMap& arguments) {
            return arguments; // what the chat would be opened with
        });
        // The message is given twice and the decoded query value wins; session is only in the
        // arguments and stays 3. The path comes back without scheme or query.
        const QVariantMap route = Router::instance()->route(
            QStringLiteral("mirelo:///core/chat?message=%E4%BD%A0%E5%A5%BD&speechImmediately=1"),
            {{"message", "旧的"}, {"session", 3}}, false);
        const QVariantMap properties = route.value("properties").toMap();
        QCOMPARE(route.value("path").toString(), QStringLiteral("/core/chat"));
        QCOMPARE(properties.value("message").toString(), QStringLiteral("你好"));
        QCOMPARE(properties.value("session").toInt(), 3);
        // The table outlives the test, so the initialiser is taken out again.
        setRouteInitialiser(QStringLiteral("/core/chat"), nullptr);
    }

    void routeInitialiserHandsOverItsProperties() {
        // Answers under another key, so finding "hi" under "opened" proves that the properties
        // come from the initialiser and not straight from the arguments.
        setRouteInitialiser(QStringLiteral("/core/chat"), [](const QVariantMap& arguments) {
            return QVariantMap{{"opened", arguments.value("message")}};
        });
        const QVariantMap route =
            Router::instance()->route(QStringLiteral("/core/chat?message=hi"), {}, true);
        QCOMPARE(route.value("properties").toMap().value("opened").toString(),
                 QStringLiteral("hi"));
        setRouteInitialiser(QStringLiteral("/core/chat"), nullptr);
    }

    // What a link does, and what the user hears when it can't be opened: a web link without a
    // browser is put on the clipboard to paste elsewhere.
    void linkOpener_data() {
        // "before" in the clipboard column means untouched, as the test puts that text there
        // first. The pushed column holds the path alone, without the query.
        QTest::addColumn<QString>("link");
        QTest::addColumn<bool>("browser");
        QTest::addColumn<bool>("opened");
        QTest::addColumn<QString>("pushed");
        QTest::addColumn<QString>("toast");
        QTest::addColumn<QString>("clipboard");
        QTest::newRow("own scheme opens its path")
            << "mirelo:///core/chat?x=1" << true << true << "/core/chat"
            << ""
            << "before";
        QTest::newRow("web link in the browser") << "https://example.com/a" << true << true << ""
                                                 << ""
                                                 << "before";
        QTest::newRow("web link without a browser")
            << "https://example.com/a" << false << false << ""
            << "没有可以打开链接的浏览器, 链接已复制"
            << "https://example.com/a";
        // A browser is there in the refused rows, so the refusal comes from the scheme and not
        // from a system that failed to open the link.
        QTest::newRow("script scheme refused") << "javascript:alert(1)" << true << false << ""
                                               << "无法打开这个链接"
                                               << "before";
        QTest::newRow("file scheme refused") << "file:///etc/passwd" << true << false << ""
                                             << "无法打开这个链接"
                                             << "before";
        // Fails in silence: with no link there is nothing to tell the user.
        QTest::newRow("no link at all") << "" << true << false << ""
                                        << ""
                                        << "before";
    }
    void linkOpener() {
        QFETCH(QString, link);
        QFETCH(bool, browser);
        QFETCH(bool, opened);
        QFETCH(QString, pushed);
        QFETCH(QString, toast);
        QFETCH(QString, clipboard);
        // Stands in for the frame the navigator serves. It lives on the stack, so it is detached
        // before the function ends.
        QObject frame;
        Navigator::instance()->attach(&frame);
        QSignalSpy pushes(Navigator::instance(), &Navigator::pushRequested);
        QSignalSpy toasts(Toasts::instance(), &Toasts::currentChanged);
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        // Replaces the system's opener, so no real browser starts. Neither lambda captures
        // anything, which lets both turn into the same function pointer type; with a capture the
        // choice would not compile.
        LinkOpener::setSystemOpener(browser ? [](const QUrl&) { return true; }
                                            : [](const QUrl&) { return false; });
        QCOMPARE(LinkOpener::instance()->open(QUrl(link)), opened);
        LinkOpener::setSystemOpener(nullptr);
        QCOMPARE(pushes.count(), pushed.isEmpty() ? 0 : 1);
        if (!pushed.isEmpty())
            QCOMPARE(pushes.first().first().toString(), pushed);
        // The toast holder is shared and may still have an earlier row's text, so the text is read
        // only if it changed during this row.
        QCOMPARE(toasts.isEmpty() ? QString() : Toasts::instance()->text(), toast);
        QCOMPARE(QGuiApplication::clipboard()->text(), clipboard);
        Navigator::instance()->detach(&frame);
    }

    // A route's holder is made from its arguments with the route, its first-build step runs once,
    // and removing the route disposes and deletes it.
    void routeStepsFollowTheRoute() {
        QStringList steps;
        QPointer<QObject> holder;
        // The steps refer to local variables, so they are taken out of the table before the
        // function returns.
        setRouteSteps(
            QStringLiteral("/core/web"),
            {.createHolder =
                 [&](const QVariantMap& arguments) {
                     // Made without a parent and never deleted here: the router owns it. The
                     // QPointer turns null once it is gone.
                     holder = new QObject();
                     holder->setObjectName(arguments.value("title").toString());
                     return holder.data();
                 },
             .firstBuild = [&](QObject* built,
                               QObject*) { steps << "built " + built->objectName(); },
             .dispose = [&](QObject* gone) { steps << "disposed " + gone->objectName(); }});
        Router* router = Router::instance();

        const QVariantMap route = router->route("/core/web", {{"title", "协议"}}, false);
        QCOMPARE(route.value("properties").toMap().value("bloc").value<QObject*>(), holder.data());
        const int id = route.value("id").toInt();
        // Told twice on purpose: the first-build step must run for the first call only, so "built"
        // appears once.
        router->routeBuilt(id, nullptr);
        router->routeBuilt(id, nullptr);
        router->routeRemoved(id);
        // The dispose step reads the holder's name, so it has to run while the holder still
        // exists, before the deletion.
        QCOMPARE(steps, QStringList({"built 协议", "disposed 协议"}));
        // Polled, as the deletion may wait for the event loop.
        QTRY_VERIFY(holder.isNull());
        // Earlier tests asked for routes and never reported them removed, so zero also expects
        // those to leave no count behind.
        QCOMPARE(router->liveRouteCount(), 0);
        setRouteSteps(QStringLiteral("/core/web"), {});
    }
};

// The clipboard needs a QGuiApplication, so the variant without a GUI would not do.
QTEST_MAIN(RouterTest)
#include "tst_router.moc"
