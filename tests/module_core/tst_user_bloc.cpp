/*
 * Drives the one shared user bloc through its settings, login, logout and expiry against a local
 * HTTP server and a temporary data directory. Each test acts on the bloc, waits for the coroutine
 * or event loop, then compares the value in memory with the one in the value store. The bloc, the
 * store and the server's current reply outlive a single test, so the order of the test slots
 * matters: the values planted at the start are checked before later tests overwrite them. Tests
 * that log in leave the user logged out again. The login form checks at the end need none of this
 * state.
 */
#include "../component_data/remote/scripted_server.h"
#include "await_task.h"
#include "component_constant/resource/app_settings.h"
#include "component_data/data_source/data_source.h"
#include "component_data/data_source/local/app_paths.h"
#include "component_data/data_source/local/flags.h"
#include "component_data/data_source/local/local_boxes.h"
#include "component_data/data_source/local/prefs/prefs.h"
#include "component_data/data_source/remote/api.h"
#include "component_vendor/text_to_speech/text_to_speech.h"
#include "framework/failure.h"
#include "framework/persist/value_store.h"
#include "framework/toasts.h"
#include "module_core/account/biz.h"
#include "module_core/account/text_scale.h"
#include "module_core/account/user_bloc.h"
#include "module_core/router/navigator.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <atomic>

namespace {

// Counts how often the speech services were started.
class CountingSpeech : public TextToSpeech {
public:
    int starts = 0;
    QCoro::Task<> init() override {
        ++starts;
        co_return;
    }
    QCoro::Task<> speak(QString) override { co_return; }
    void stop() override {}
};

const char* profileJson = R"({"data":{"id":5,"nickname":"小明","mobile":"13800000000"}})";
// The code 403 sits in the body while the HTTP status stays a normal one, so expiry has to be
// recognised from the JSON.
const char* expiredJson = R"({"error":{"code":403,"message":"登录已过期"}})";

} // namespace

class UserBlocTest : public QObject {
    Q_OBJECT
    QTemporaryDir m_data;
    ScriptedServer m_server;
    // How the profile endpoint answers.
    enum class Reply { profile, expired, broken };
    // Atomic because the server's handler reads it on its own thread while the tests change it
    // from theirs.
    std::atomic<Reply> m_reply{Reply::profile};
    CountingSpeech m_speech;

    UserBLoC* user() { return UserBLoC::instance(); }

    // Sets the reply back to the profile because an earlier test may have left it at broken or
    // expired. The token is saved before the fetch, and the login counts as done once the profile
    // has arrived.
    void logIn() {
        TokenDO token;
        token.accessToken = QStringLiteral("secret-token");
        token.type = QStringLiteral("login");
        awaitTask(Prefs::instance().saveToken(token));
        m_reply = Reply::profile;
        QVERIFY(awaitTask(user()->user().update()));
        QVERIFY(gLoggedIn());
    }

    void storeOneSession() {
        SessionDO session = SessionDO::newSession();
        awaitTask(Prefs::instance().editSession(session));
    }

private slots:
    // The order matters: the data directory is redirected before the boxes open, so nothing
    // touches real user data, and the leftover values are written before any test asks the bloc
    // for them.
    void initTestCase() {
        AppPaths::overrideDataDirectoryForTest(m_data.path());
        LocalBoxes::openPersistedValues();
        // What an earlier run left: a voice stored as its position, a language out of range.
        ValueStore::current()->write(UserBLoC::voiceGenderKey, Json(0));
        ValueStore::current()->write(UserBLoC::preferredLanguageKey, Json(99));
        ValueStore::current()->write(UserBLoC::textScaleKey, Json(7.0)); // no size one can choose
        awaitTask(DataSource::init());
        // The handler looks at m_reply on each request, so a test can switch the answer without
        // restarting the server.
        m_server.routes().Get(
            "/api/user/profile", [this](const httplib::Request& req, httplib::Response& res) {
                m_server.remember(req);
                if (m_reply == Reply::broken)
                    res.status = 500;
                else
                    res.set_content(m_reply == Reply::expired ? expiredJson : profileJson,
                                    "application/json");
            });
        m_server.start();
        AppSettings::overrideForTest(QStringLiteral("ServiceBaseUrl"), m_server.baseUrl());
        TextToSpeech::install(&m_speech);
        installUserExpiredReaction([] { Navigator::instance()->replaceAll(QStringLiteral("/")); });
    }

    // The installed pointer refers to a member of this object, so it is withdrawn before the
    // object goes away.
    void cleanupTestCase() { TextToSpeech::install(nullptr); }

    // A valid position is converted (0 becomes male), while unusable values fall back and their
    // keys are removed: 99 becomes unknown and 7.0 becomes 1.0. This has to run before the tests
    // that store a language or a text size themselves.
    void storedPositionsReadBack() {
        QCOMPARE(*user()->voiceGender().value(), Gender::male);
        QCOMPARE(*user()->preferredLanguage().value(), CodeLanguage::unknown);
        QVERIFY(!ValueStore::current()->read(UserBLoC::preferredLanguageKey));
        QCOMPARE(user()->textScale().value(), std::optional<double>(1.0));
        QVERIFY(!ValueStore::current()->read(UserBLoC::textScaleKey));
    }

    // The larger / smaller / default keys step through the sizes, stop at either end, and what
    // they chose is stored for the next start.
    void textScaleSteps_data() {
        QTest::addColumn<QList<int>>("presses"); // 1 larger, -1 smaller, 0 default
        QTest::addColumn<double>("expected");
        QTest::newRow("two larger") << QList<int>{1, 1} << 1.25;
        QTest::newRow("larger then smaller") << QList<int>{1, -1} << 1.0;
        QTest::newRow("smaller stops at the smallest") << QList<int>{-1, -1, -1, -1} << 0.8;
        QTest::newRow("larger stops at the largest")
            << QList<int>{1, 1, 1, 1, 1, 1, 1, 1, 1, 1} << 2.5;
        QTest::newRow("default after larger") << QList<int>{1, 1, 1, 0} << 1.0;
    }
    void textScaleSteps() {
        QFETCH(QList<int>, presses);
        QFETCH(double, expected);
        // The bloc keeps the size the previous row ended with, so each row first returns to the
        // default of 1.0.
        user()->stepTextScale(0);
        for (int press : presses)
            user()->stepTextScale(press);
        QCOMPARE(user()->textScale().value(), std::optional<double>(expected));
        QVERIFY(*ValueStore::current()->read(UserBLoC::textScaleKey) == Json(expected));
        QCOMPARE(user()->property("textScale").toDouble(), expected);
    }

    // A size between the steps (a value from another version) steps from the nearest one.
    void textScaleStepsFromNearest_data() {
        QTest::addColumn<double>("current");
        QTest::addColumn<int>("direction");
        QTest::addColumn<double>("expected");
        // The nearest size to 1.3 is 1.25, so larger gives 1.5 and smaller gives 1.1. Going to the
        // next size below 1.3 would give 1.25 instead.
        QTest::newRow("between, larger") << 1.3 << 1 << 1.5;
        QTest::newRow("between, smaller") << 1.3 << -1 << 1.1;
        // The nearest size to 9.0 is the largest, 2.5, and one step down from there is 2.0.
        QTest::newRow("far above") << 9.0 << -1 << 2.0;
        // Nothing is nearest to NaN, so the result is the default size and not a step up from it.
        QTest::newRow("not a number") << qQNaN() << 1 << 1.0;
    }
    void textScaleStepsFromNearest() {
        QFETCH(double, current);
        QFETCH(int, direction);
        QFETCH(double, expected);
        QCOMPARE(TextScale::stepped(current, direction), expected);
        QVERIFY(TextScale::isStep(expected));
        QVERIFY(!TextScale::isStep(current));
    }

    // Expects that no agreement has been stored yet, so it has to come before the logout test,
    // which agrees. Starting the bloc without an agreement, or refusing it, leaves the count at 0.
    void agreementStartsSpeechServices() {
        awaitTask(user()->init());
        QCOMPARE(m_speech.starts, 0);
        user()->setProtocolAgreed(false);
        // Lets the event loop run once, so that a start queued by mistake would show in the count.
        QTest::qWait(0);
        QCOMPARE(m_speech.starts, 0);
        user()->setProtocolAgreed(true);
        QTRY_COMPARE(m_speech.starts, 1);
        QVERIFY(*ValueStore::current()->read(UserBLoC::protocolAgreedKey) == Json(true));
        // A holder started again (a frame rebuilt) starts them again; that must do no harm.
        awaitTask(user()->init());
        QTRY_COMPARE(m_speech.starts, 2);
        user()->dispose();
        user()->setProtocolAgreed(true);
        QTest::qWait(0);
        QCOMPARE(m_speech.starts, 2);
    }

    void logout_data() {
        QTest::addColumn<bool>("clearData");
        QTest::newRow("keeping data") << false;
        QTest::newRow("clearing data") << true;
    }
    void logout() {
        QFETCH(bool, clearData);
        logIn();
        storeOneSession();
        user()->setProtocolAgreed(true);
        user()->setPreferredLanguage(int(CodeLanguage::go));
        // Makes sure the profile was stored, otherwise its absence after the logout would prove
        // nothing.
        QVERIFY(ValueStore::current()->read(UserBLoC::userKey));

        awaitTask(user()->performLogout(clearData));

        QVERIFY(!gLoggedIn());
        QVERIFY(!user()->user().value()->has_value());
        QVERIFY(!ValueStore::current()->read(UserBLoC::userKey));
        // Login data goes in both rows, but sessions and settings go only when clearData is true.
        // The list is therefore empty exactly when clearData is set, and the two settings keys
        // below are present exactly when it is not.
        QCOMPARE(Prefs::instance().getSessionList().isEmpty(), clearData);
        QCOMPARE(ValueStore::current()->read(UserBLoC::protocolAgreedKey).has_value(), !clearData);
        QCOMPARE(ValueStore::current()->read(UserBLoC::preferredLanguageKey).has_value(),
                 !clearData);
        // The run goes on with what it showed.
        QCOMPARE(*user()->protocolAgreed().value(), true);
        QCOMPARE(*user()->preferredLanguage().value(), CodeLanguage::go);
    }

    // A status 500 makes the update return false and marks the value with an error, but the
    // profile with id 5 from the login stays in the store.
    void failedProfileFetchKeepsTheStoredOne() {
        logIn();
        m_reply = Reply::broken;
        QVERIFY(!awaitTask(user()->user().update()));
        QVERIFY(user()->user().hasError());
        QVERIFY(ValueStore::current()->read(UserBLoC::userKey)->at("id") == Json(5));
        awaitTask(user()->performLogout(false));
    }

    void expiredLogin_data() {
        QTest::addColumn<bool>("mobile");
        QTest::newRow("desktop") << false;
        QTest::newRow("phone") << true;
    }
    // Two expired replies in a row must give one logout but two toasts. Going back to the start
    // page happens once on a phone and not at all on the desktop.
    void expiredLogin() {
        QFETCH(bool, mobile);
        if (mobile)
            Flags::overrideForTest(Flags::Platform::Android);
        QObject frame;
        Navigator::instance()->attach(&frame);
        logIn();
        int logouts = 0;
        const Subscription watch = user()->user().listen([&](const auto& profile) {
            if (!profile)
                ++logouts;
        });
        QSignalSpy home(Navigator::instance(), &Navigator::replaceAllRequested);
        QSignalSpy toasts(Toasts::instance(), &Toasts::currentChanged);
        // Set after logIn(), which puts the reply back to the profile.
        m_reply = Reply::expired;

        // The second reply arrives after the first logout has finished (the keyring answers
        // asynchronously).
        for (int reply = 0; reply < 2; ++reply) {
            // Calls the API directly and not through the bloc's update(), so the logout has to
            // come from the reaction to the expired reply.
            QVERIFY_THROWS_EXCEPTION(BizException, awaitTask(Api::instance().getUserProfile()));
            QTRY_COMPARE(logouts, 1);
            QVERIFY(!gLoggedIn());
        }

        QCOMPARE(toasts.count(), 2);
        QCOMPARE(home.count(), mobile ? 1 : 0);
        // The frame is a local object, so the navigator has to let go of it before the test
        // returns.
        Navigator::instance()->detach(&frame);
        Flags::clearOverrideForTest();
    }

    void checkLogin_data() {
        // A QVariant can also be invalid, which stands for an agreement not yet known and becomes
        // nullopt below.
        QTest::addColumn<QVariant>("agreed");
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("message");
        // The rows fix the order of the checks: agreement first, then account, then code. With
        // several things missing, the first one in that order gives the message.
        QTest::newRow("not agreed wins") << QVariant(false) << "138"
                                         << "1234"
                                         << "请先阅读并同意协议";
        QTest::newRow("agreement unknown") << QVariant() << ""
                                           << ""
                                           << "请先阅读并同意协议";
        QTest::newRow("account before code") << QVariant(true) << ""
                                             << ""
                                             << "请输入账号";
        QTest::newRow("code missing") << QVariant(true) << "138"
                                      << ""
                                      << "请输入验证码";
        QTest::newRow("all given") << QVariant(true) << "138"
                                   << "1234"
                                   << "";
    }
    void checkLogin() {
        QFETCH(QVariant, agreed);
        QFETCH(QString, phone);
        QFETCH(QString, code);
        QFETCH(QString, message);
        const std::optional<bool> flag =
            agreed.isValid() ? std::optional<bool>(agreed.toBool()) : std::nullopt;
        // An empty message means that no exception may come. If one is expected but missing, the
        // QVERIFY after the call fails; if one comes unexpectedly, its text differs from the empty
        // message.
        try {
            Biz::checkLogin(flag, phone, code);
            QVERIFY(message.isEmpty());
        } catch (const TextFailure& failure) {
            QCOMPARE(failure.text(), message);
        }
    }

    void checkFetchCaptcha() {
        QVERIFY_THROWS_EXCEPTION(TextFailure, Biz::checkFetchCaptcha(std::nullopt));
        QVERIFY_THROWS_EXCEPTION(TextFailure, Biz::checkFetchCaptcha(QString()));
        // Has no check of its own: an exception here would fail the test.
        Biz::checkFetchCaptcha(QStringLiteral("13800000000"));
    }
};

QTEST_GUILESS_MAIN(UserBlocTest)
#include "tst_user_bloc.moc"
