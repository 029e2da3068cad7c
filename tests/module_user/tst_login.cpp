// The login state holders against the development service, the launch checks and Sign in with
// Apple under the platform override.
#include "../component_data/remote/scripted_server.h"
#include "component_constant/resource/app_settings.h"
#include "component_data/data_source/data_source.h"
#include "component_data/data_source/local/app_paths.h"
#include "component_data/data_source/local/flags.h"
#include "component_data/data_source/local/local_boxes.h"
#include "component_data/data_source/local/prefs/prefs.h"
#include "component_vendor/auth/auth.h"
#include "file_search.h"
#include "framework/error_handler.h"
#include "framework/failure.h"
#include "log_capture.h"
#include "module_core/account/biz.h"
#include "module_core/account/user_bloc.h"
#include "module_core/router/launch.h"
#include "module_user/bloc/captcha_bloc.h"
#include "module_user/bloc/login_bloc.h"
#include "module_user/bloc/phone_login_bloc.h"
#include "server_harness.h"
#include "task_failure.h"

#include <QTemporaryDir>
#include <QTest>

// QTest keeps column values in variants, so the types used as columns below have to be known to
// the meta-type system.
Q_DECLARE_METATYPE(std::optional<QString>)
Q_DECLARE_METATYPE(std::optional<AppleAuthReason>)
Q_DECLARE_METATYPE(Flags::Platform)

namespace {

// Answers the platform's way: a credential or the failure it was given.
class FakeAppleSignIn : public AppleSignIn {
public:
    // When set, this wins over the credential.
    std::optional<AppleAuthError> error;
    AppleCredential credential{QStringLiteral("apple-7"), QStringLiteral("小明"),
                               QStringLiteral("王")};
    // The co_return makes this a coroutine, so the throw does not leave the call itself: it is
    // kept in the task and reaches whoever awaits it.
    QCoro::Task<AppleCredential> requestCredential() override {
        if (error)
            throw *error;
        co_return credential;
    }
};

} // namespace

// All tests share one development service, one local store and the global user state. Tests that
// log in on the shared service therefore use phone numbers of their own, init() sets the user
// state back, and cleanup() undoes the overrides.
class LoginTest : public QObject {
    Q_OBJECT
    QTemporaryDir m_data;
    std::unique_ptr<ServerHarness> m_service;

    void useService(const QString& baseUrl) {
        AppSettings::overrideForTest(QStringLiteral("ServiceBaseUrl"), baseUrl);
    }
    // The port is known only once the harness exists, so the address is built on demand and
    // m_service must be set before the call.
    QString serviceUrl() const {
        return QStringLiteral("http://127.0.0.1:%1/api").arg(m_service->port());
    }

private slots:
    void initTestCase() {
        // Has to come before the stores open, since they are to live in the temporary directory.
        // codeInTheReplyStaysUnread() later searches that same directory.
        AppPaths::overrideDataDirectoryForTest(m_data.path());
        LocalBoxes::openPersistedValues();
        awaitTask(DataSource::init());
        m_service = std::make_unique<ServerHarness>();
        useService(serviceUrl());
    }

    void init() {
        // The user state is a process-wide singleton, so a login made by one test would otherwise
        // still be in force in the next. Consent is given by default; tests about its absence
        // withdraw it themselves.
        awaitTask(UserBLoC::instance()->performLogout(false));
        UserBLoC::instance()->setProtocolAgreed(true);
    }

    // Undoing the overrides here rather than at the end of each test matters because a failed
    // QCOMPARE or QVERIFY returns from the test function at once, while cleanup() still runs.
    void cleanup() {
        Flags::clearOverrideForTest();
        Auth::instance().installAppleSignIn(nullptr);
        useService(serviceUrl());
    }

    // An empty failure means the login is expected to succeed. Rows with a failure text stop after
    // checking it, so their knownUser value is not looked at.
    void phoneLogin_data() {
        QTest::addColumn<QString>("phone");
        QTest::addColumn<bool>("registeredBefore");
        QTest::addColumn<bool>("agreed");
        QTest::addColumn<bool>("rightCode");
        QTest::addColumn<bool>("knownUser");
        QTest::addColumn<QString>("failure");

        QTest::newRow("a known number goes home")
            << "13900000001" << true << true << true << true << "";
        QTest::newRow("a new number registers")
            << "13900000002" << false << true << true << false << "";
        QTest::newRow("a wrong code shows the service's message")
            << "13900000003" << true << true << false << false << "验证码错误";
        QTest::newRow("no login without consent")
            << "13900000004" << true << false << true << false << "请先阅读并同意协议";
    }
    void phoneLogin() {
        QFETCH(QString, phone);
        QFETCH(bool, registeredBefore);
        QFETCH(bool, agreed);
        QFETCH(bool, rightCode);
        QFETCH(bool, knownUser);
        QFETCH(QString, failure);
        // Registers the number directly on the service, so that the login made through the holder
        // below meets a known user.
        if (registeredBefore)
            m_service->login(phone.toStdString());
        UserBLoC::instance()->setProtocolAgreed(agreed);

        LoginBLoC bloc;
        bloc.phoneController()->setText(phone);
        awaitTask(bloc.performFetchCaptcha());
        // The harness gives out the code the service issued for this number, so the request above
        // must have ended first.
        const QString code = QString::fromStdString(m_service->smsCodeFor(phone.toStdString()));
        // The wrong code is 000000, unless that happens to be the issued one, in which case it is
        // 111111. The row can therefore not pass the right code by chance.
        bloc.codeController()->setText(rightCode ? code : (code == "000000" ? "111111" : "000000"));

        if (!failure.isEmpty()) {
            QCOMPARE(failureOf(bloc.performLogin()), failure);
            QVERIFY(!gLoggedIn());
            // The value is an optional inside an optional: the outer one is empty when nothing is
            // held, the inner one when there is no user. value_or folds both into "no profile",
            // and either is right after a refused login.
            QVERIFY(!UserBLoC::instance()->user().value().value_or(std::nullopt));
            return;
        }
        // The result is true for a number that already had an account and false when this very
        // login created it.
        QCOMPARE(awaitTask(bloc.performLogin()), knownUser);
        QVERIFY(gLoggedIn());
        const auto profile = UserBLoC::instance()->user().value().value_or(std::nullopt);
        QVERIFY(profile);
        QCOMPARE(profile->mobile.value_or(QString()), phone);
    }

    // The phone page logs in with the code its code page gave back; an empty code is refused
    // before anything is sent.
    void phonePageLogin() {
        const QString phone = QStringLiteral("13900000010");
        PhoneLoginBLoC page;
        page.phoneController()->setText(phone);
        QCOMPARE(failureOf(page.performLogin(QString())), QStringLiteral("请输入验证码"));

        // The code page is a separate holder with its own copy of the flow; the two pages have
        // only the phone number and the returned code in common.
        CaptchaBLoC codePage(phone);
        awaitTask(codePage.performFetchCaptcha());
        const QString code = QString::fromStdString(m_service->smsCodeFor(phone.toStdString()));
        QCOMPARE(awaitTask(page.performLogin(code)), false); // registered by this login
        QVERIFY(gLoggedIn());
    }

    void codeRequests_data() {
        QTest::addColumn<QString>("phone");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("failure");

        // The count is the number of accepted requests: the successful row sends two and expects
        // 2, while a refused request leaves it at 0.
        QTest::newRow("accepted twice, counted twice") << "13900000020" << 2 << "";
        QTest::newRow("no number") << "" << 0 << "请输入手机号";
        QTest::newRow("a number the service refuses") << "12345" << 0 << "请输入正确的手机号";
    }
    void codeRequests() {
        QFETCH(QString, phone);
        QFETCH(int, count);
        QFETCH(QString, failure);
        CaptchaBLoC bloc(phone);
        // The number given to the constructor has to be in the phone field before any request is
        // made.
        QCOMPARE(bloc.phoneController()->text(), phone);

        // failureOf gives an empty text when the task succeeds, so this line is also the first of
        // the two accepted requests.
        QCOMPARE(failureOf(bloc.performFetchCaptcha()), failure);
        if (failure.isEmpty())
            awaitTask(bloc.performFetchCaptcha());
        // The fallback of -1 matches no row, so a refused request must leave a real count of 0 and
        // not a missing value.
        QCOMPARE(bloc.fetchCount().value().value_or(-1), count);
    }

    // A service that puts the code into its reply: it is neither shown, logged nor stored.
    void codeInTheReplyStaysUnread() {
        // Declared before the server because the handler captures it by reference; locals are
        // destroyed in reverse order, so the code outlives the server object.
        const QByteArray code = "864209";
        ScriptedServer scripted;
        scripted.routes().Post("/api/auth/send-login-code", [&](const httplib::Request& request,
                                                                httplib::Response& response) {
            scripted.remember(request);
            response.set_content(R"({"data":{"code":")" + code.toStdString() +
                                     R"(","interval":60}})",
                                 "application/json");
        });
        scripted.start();
        // Only this test talks to the scripted server; cleanup() points the program back at the
        // shared service.
        useService(scripted.baseUrl());
        // Capturing starts before the holder is made, so the whole exchange falls within the log
        // that is searched below.
        LogCapture log;

        LoginBLoC bloc;
        bloc.phoneController()->setText(QStringLiteral("13900000030"));
        awaitTask(bloc.performFetchCaptcha());

        // Shows that the request was accepted. Without this, the three checks that follow would
        // also pass if no reply had ever arrived.
        QCOMPARE(bloc.fetchCount().value().value_or(0), 1);
        QVERIFY(bloc.codeController()->text().isEmpty());
        QCOMPARE(log.indexOf(QString::fromLatin1(code)), -1);
        // Searches the directory that initTestCase() set as the program's data directory, where
        // its local stores write.
        QVERIFY(!anyFileContains(m_data.path(), code));
    }

    // The profile's number fills the phone field of a new login page.
    void phoneFieldStartsWithTheUsersNumber() {
        // With the number registered beforehand, the login below is that of a known user.
        m_service->login("13900000040");
        LoginBLoC first;
        first.phoneController()->setText(QStringLiteral("13900000040"));
        awaitTask(first.performFetchCaptcha());
        first.codeController()->setText(
            QString::fromStdString(m_service->smsCodeFor("13900000040")));
        awaitTask(first.performLogin());

        // Has to be constructed after the login, since the field is filled from the profile when
        // the holder is made. Its number cannot come from the first holder's field, as the two
        // share only the user state.
        LoginBLoC again;
        QCOMPARE(again.phoneController()->text(), QStringLiteral("13900000040"));
    }

    // Each row runs two independent checks, one on the number and one on the consent. An empty
    // text means the check passes, so a bad number leaves the consent check untouched and the
    // other way round.
    void launchChecks_data() {
        QTest::addColumn<QString>("phone");
        QTest::addColumn<bool>("agreed");
        QTest::addColumn<QString>("captchaFailure");
        QTest::addColumn<QString>("phoneLoginFailure");

        QTest::newRow("11 digits, agreed") << "13800000000" << true << ""
                                           << "";
        QTest::newRow("10 digits") << "1380000000" << true << "请输入有效的手机号!"
                                   << "";
        QTest::newRow("12 digits") << "138000000001" << true << "请输入有效的手机号!"
                                   << "";
        // The check looks at the length alone: eleven letters pass, while ten or twelve digits do
        // not.
        QTest::newRow("11 characters of anything") << "abcdefghijk" << true << ""
                                                   << "";
        QTest::newRow("agreement refused") << "13800000000" << false << ""
                                           << "请先阅读并同意用户协议";
    }
    void launchChecks() {
        QFETCH(QString, phone);
        QFETCH(bool, agreed);
        QFETCH(QString, captchaFailure);
        QFETCH(QString, phoneLoginFailure);
        UserBLoC::instance()->setProtocolAgreed(agreed);
        // Turns a check that throws into a text that can be compared, empty when nothing was
        // thrown. Only Failure is caught; another exception type would escape and fail the test.
        const auto failureOfCheck = [](const std::function<void()>& check) {
            try {
                check();
                return QString();
            } catch (const Failure& failure) {
                return failure.text();
            }
        };
        QCOMPARE(failureOfCheck([&] { Launch::checkCaptchaPhone(phone); }), captchaFailure);
        // This check takes no argument: it reads the consent from the shared user state set at the
        // top of the test.
        QCOMPARE(failureOfCheck(&Launch::checkPhoneLogin), phoneLoginFailure);
    }

    // The name is the family name directly followed by the given name, so 王 and 小明 give 王小明. A
    // missing part is left out.
    void appleNames_data() {
        QTest::addColumn<std::optional<QString>>("given");
        QTest::addColumn<std::optional<QString>>("family");
        QTest::addColumn<std::optional<QString>>("name");
        const std::optional<QString> none;
        QTest::newRow("both, family first, no space")
            << std::optional<QString>("小明") << std::optional<QString>("王")
            << std::optional<QString>("王小明");
        QTest::newRow("given only")
            << std::optional<QString>("小明") << none << std::optional<QString>("小明");
        QTest::newRow("family only")
            << none << std::optional<QString>("王") << std::optional<QString>("王");
        QTest::newRow("none") << none << none << none;
        // Empty texts count as missing: the result is no name at all, not an empty one.
        QTest::newRow("empty texts")
            << std::optional<QString>("") << std::optional<QString>("") << none;
    }
    void appleNames() {
        QFETCH(std::optional<QString>, given);
        QFETCH(std::optional<QString>, family);
        QFETCH(std::optional<QString>, name);
        // The id plays no part in the name, so any text will do.
        QCOMPARE(AppleCredential({QStringLiteral("id"), given, family}).name(), name);
    }

    // The shown text depends on the reason. canceled, failed, invalidResponse and notHandled have
    // fixed texts that hide the platform's message; notInteractive, unknown and
    // credentialRequestFailed pass that message on. Without a reason the message is shown, or a
    // general text if there is none.
    void appleFailures_data() {
        QTest::addColumn<Flags::Platform>("platform");
        QTest::addColumn<std::optional<AppleAuthReason>>("reason");
        QTest::addColumn<std::optional<QString>>("message");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("cancelled");
        using R = AppleAuthReason;
        const auto mac = Flags::Platform::MacOS;
        // Differs from all the fixed texts, so a row shows clearly whether the platform's message
        // was passed on or replaced.
        const std::optional<QString> own = QStringLiteral("platform says no");
        const std::optional<QString> none;
        QTest::newRow("cancelled")
            << mac << std::optional(R::canceled) << own << "取消授权" << true;
        QTest::newRow("failed") << mac << std::optional(R::failed) << own << "授权失败" << false;
        QTest::newRow("invalid response")
            << mac << std::optional(R::invalidResponse) << own << "错误的响应" << false;
        QTest::newRow("not handled")
            << mac << std::optional(R::notHandled) << own << "授权未被处理" << false;
        QTest::newRow("not interactive")
            << mac << std::optional(R::notInteractive) << own << *own << false;
        QTest::newRow("unknown code") << mac << std::optional(R::unknown) << own << *own << false;
        QTest::newRow("credential request failed")
            << Flags::Platform::IOS << std::optional(R::credentialRequestFailed) << own << *own
            << false;
        QTest::newRow("other error with a message")
            << mac << std::optional<R>() << own << *own << false;
        QTest::newRow("other error without one")
            << mac << std::optional<R>() << none << "Apple登录失败" << false;
        // The fake holds the same error as in the row above, which there gives the general text.
        // The different text here comes from the platform, which takes precedence over the error.
        QTest::newRow("not an Apple platform") << Flags::Platform::Linux << std::optional<R>()
                                               << none << "此设备不支持通过 Apple 登录" << false;
    }
    void appleFailures() {
        QFETCH(Flags::Platform, platform);
        QFETCH(std::optional<AppleAuthReason>, reason);
        QFETCH(std::optional<QString>, message);
        QFETCH(QString, shown);
        QFETCH(bool, cancelled);
        // Set before authApple() runs, because the outcome depends on the platform as well as on
        // the installed sign-in.
        Flags::overrideForTest(platform);
        auto apple = std::make_shared<FakeAppleSignIn>();
        apple->error = AppleAuthError{reason, message};
        Auth::instance().installAppleSignIn(apple);
        try {
            awaitTask(Auth::instance().authApple());
            // Reached only if authApple() returned a credential although the fake was given an
            // error.
            QFAIL("no failure");
        } catch (const AppleAuthFailure& failure) {
            QCOMPARE(failure.text(), shown);
            // Only the canceled row expects true, so callers can tell a user who backed out from a
            // real failure without comparing texts.
            QCOMPARE(failure.cancelled, cancelled);
        }
    }

    // Apple sign-in needs neither consent nor a number; the first one registers.
    void appleSignIn() {
        Flags::overrideForTest(Flags::Platform::IOS);
        // Takes back the consent that init() gave, so the logins below succeed without it.
        UserBLoC::instance()->setProtocolAgreed(false);
        auto apple = std::make_shared<FakeAppleSignIn>();
        Auth::instance().installAppleSignIn(apple);
        LoginBLoC bloc;
        QVERIFY(LoginBLoC::appleSignIn());

        // The fake has no error set, so this yields its default credential. It is fetched once and
        // used for both logins, which therefore carry the same Apple id.
        const AppleCredential credential = awaitTask(Auth::instance().authApple());
        // isLogin() is false when the login created the account. The second call finds the account
        // made by the first and gives true.
        QCOMPARE(awaitTask(bloc.performAuthApple(credential)).isLogin(), false);
        QVERIFY(gLoggedIn());
        QCOMPARE(awaitTask(bloc.performAuthApple(credential)).isLogin(), true);
        const auto profile = UserBLoC::instance()->user().value().value_or(std::nullopt);
        QVERIFY(profile);
        // The nickname is the credential's name, family name first: 王 and 小明 become 王小明.
        QCOMPARE(profile->nickname.value_or(QString()), QStringLiteral("王小明"));
    }
};

// The holders are tested without any view, so an application object without GUI is enough and no
// display is needed.
QTEST_GUILESS_MAIN(LoginTest)

#include "tst_login.moc"
