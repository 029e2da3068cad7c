// Login by SMS code and Apple, the token check of the endpoints that need login, the
// profile changes and invitation codes, and what survives a restart.
#include "server_harness.h"

#include <QTemporaryDir>
#include <QTest>

using devserver::Json;
using namespace std::chrono_literals;

namespace {
// The account under test uses this number. The second number stands for a different person
// wherever a test needs two accounts or a code that was sent to somebody else.
const std::string mobile = "13800138000";
const std::string otherMobile = "13900139000";
} // namespace

// Each slot starts a ServerHarness of its own, so accounts, pending codes and a moved clock do not
// carry over from one row to the next. Only the restart test hands one data directory to two
// servers. A slot ending in _data fills the table whose rows Qt Test feeds one by one to the slot
// of the same name.
class DevServerAccountsTest : public QObject {
    Q_OBJECT

private slots:
    // Logs one number in twice, first with single requests so that each reply can be looked at,
    // then through the harness helper. The type in the reply tells a known account ("login") from
    // one that was just created.
    void newNumberRegistersThenLogsIn() {
        ServerHarness harness;
        const auto sent =
            harness.post(ServerHarness::api("/auth/send-login-code"), Json{{"mobile", mobile}});
        QCOMPARE(sent.status, 200);
        QCOMPARE(sent.errorCode(), 0);
        // The code reaches the user through the log only, never through the reply.
        QVERIFY(sent.json["data"]["code"].is_null());
        // smsCodeFor returns an empty string when nothing was logged, so the length check also
        // proves that the code was written to the log.
        const std::string code = harness.smsCodeFor(mobile);
        QCOMPARE(code.size(), std::size_t(6));

        const auto first = harness.post(ServerHarness::api("/auth/login"),
                                        Json{{"mobile", mobile}, {"code", code}});
        QCOMPARE(first.errorCode(), 0);
        // The word used for a new registration is left open here; it only has to differ from
        // "login".
        QVERIFY(first.json["data"]["type"] != "login");
        QVERIFY(first.json["data"]["expire_in"].is_number_integer());
        // The conversion to std::string throws when the value is not a JSON string, so a malformed
        // reply cannot pass as an empty token.
        const std::string firstToken = first.json["data"]["access_token"];

        const ServerHarness::Login second = harness.login(mobile);
        QCOMPARE(second.type, std::string("login"));
        // A login issues a new token and must not cancel the older one: the loop below uses both
        // after the second login.
        QVERIFY(second.token != firstToken);

        // Both tokens belong to the same account.
        for (const std::string& token : {firstToken, second.token}) {
            const auto profile = harness.get(ServerHarness::api("/user/profile"), {}, token);
            QCOMPARE(profile.errorCode(), 0);
            COMPARE_JSON(profile.json["data"]["mobile"], Json(mobile));
        }
        // Tokens stay out of the log.
        for (const std::string& line : harness.logLines())
            QVERIFY(line.find(firstToken) == std::string::npos &&
                    line.find(second.token) == std::string::npos);
    }

    // The scenario is the key that loginRefusals branches on. Messages are compared word for word,
    // so new wording on the server has to be copied here.
    void loginRefusals_data() {
        QTest::addColumn<QString>("scenario");
        QTest::addColumn<QString>("message");
        QTest::newRow("wrong code") << "wrong"
                                    << "验证码错误";
        QTest::newRow("no code requested") << "none"
                                           << "请先获取验证码";
        // A successful login uses the code up, so a second try is answered as if no code had been
        // requested. The rows for five wrong tries and for another number expect the same message
        // for the same reason: no code is waiting for that number.
        QTest::newRow("code used twice") << "reused"
                                         << "请先获取验证码";
        QTest::newRow("code older than five minutes") << "expired"
                                                      << "验证码已过期, 请重新获取";
        QTest::newRow("right code after five wrong tries") << "guessed"
                                                           << "请先获取验证码";
        QTest::newRow("code for another number") << "other number"
                                                 << "请先获取验证码";
        QTest::newRow("empty code") << "empty"
                                    << "请输入验证码";
    }

    // Each branch brings the server into one state and leaves the login that must be refused in
    // reply; the checks at the end are shared by all rows.
    void loginRefusals() {
        QFETCH(QString, scenario);
        QFETCH(QString, message);
        ServerHarness harness;
        // Posts the login alone. The harness's own login() would ask for a fresh code first and so
        // wipe out the state a scenario has set up.
        const auto login = [&](const std::string& number, const std::string& code) {
            return harness.post(ServerHarness::api("/auth/login"),
                                Json{{"mobile", number}, {"code", code}});
        };
        // Without this request the log holds no code, so code stays empty in the "none" row, which
        // does not use it.
        if (scenario != "none")
            harness.post(ServerHarness::api("/auth/send-login-code"), Json{{"mobile", mobile}});
        const std::string code = harness.smsCodeFor(mobile);
        // Guarantees a mismatch: 000000 is sent unless that happens to be the real code, in which
        // case 111111 is.
        const std::string wrong = code == "000000" ? "111111" : "000000";

        ServerHarness::Reply reply;
        // Both rows send the same wrong digits. Only the earlier request for a code differs, so
        // the two messages reflect what the server remembers.
        if (scenario == "wrong" || scenario == "none") {
            reply = login(mobile, wrong);
        } else if (scenario == "reused") {
            // The first use has to succeed, or the refusal of the second would prove nothing about
            // reuse.
            QCOMPARE(login(mobile, code).errorCode(), 0);
            reply = login(mobile, code);
        } else if (scenario == "expired") {
            // 301 seconds, one past the limit of 300, on the harness clock, so the test does not
            // wait.
            harness.advanceClock(5min + 1s);
            reply = login(mobile, code);
        } else if (scenario == "guessed") {
            // All five wrong tries get the ordinary refusal. The sixth login carries the right
            // code and still fails, which shows that the tries used the code up.
            for (int i = 0; i < 5; ++i)
                QCOMPARE(login(mobile, wrong).errorCode(), 400);
            reply = login(mobile, code);
        } else if (scenario == "other number") {
            reply = login(otherMobile, code);
        } else {
            // Two spaces rather than an empty string, so the server has to treat blank input as no
            // code at all.
            reply = login(mobile, "  ");
        }
        QCOMPARE(reply.status, 200);
        QCOMPARE(reply.errorCode(), 400);
        QCOMPARE(QString::fromStdString(reply.errorMessage()), message);
    }

    // The user identifier alone decides which account is meant; the nickname only matters when the
    // account is created.
    void appleSignInRegistersOnce() {
        ServerHarness harness;
        const Json credential{{"userIdentifier", "001234.abcdef"}, {"nickname", "林小满"}};
        const auto first = harness.post(ServerHarness::api("/auth/apple-login"), credential);
        QVERIFY(first.json["data"]["type"] != "login");
        // No nickname is sent this time, so the name found in the profile below can only be the
        // one stored by the first request.
        const auto second = harness.post(ServerHarness::api("/auth/apple-login"),
                                         Json{{"userIdentifier", "001234.abcdef"}});
        COMPARE_JSON(second.json["data"]["type"], Json("login"));
        const auto profile = harness.get(ServerHarness::api("/user/profile"), {},
                                         second.json["data"]["access_token"]);
        COMPARE_JSON(profile.json["data"]["nickname"], Json("林小满"));
        QVERIFY(profile.json["data"]["mobile"].is_null());
    }

    // Combines five endpoints with three token states into 15 rows, named like "GET /user/profile,
    // missing token". A new endpoint that needs login only has to be added to the list.
    void endpointsThatNeedLoginRefuseBadTokens_data() {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("token");
        QTest::addColumn<QString>("message");
        const QList<QPair<QString, QString>> endpoints{
            {"GET", "/user/profile"},        {"GET", "/user/inviter"},
            {"POST", "/user/upload-avatar"}, {"POST", "/user/change-nickname"},
            {"POST", "/user/set-inviter"},
        };
        // The error code is 403 for all three states, so the message is what tells them apart.
        const QList<QPair<QString, QString>> tokens{
            {"missing", "请先登录"},
            {"wrong", "登录已失效, 请重新登录"},
            {"expired", "登录已过期, 请重新登录"},
        };
        for (const auto& [method, path] : endpoints) {
            for (const auto& [token, message] : tokens)
                QTest::addRow("%s %s, %s token", qPrintable(method), qPrintable(path),
                              qPrintable(token))
                    << method << path << token << message;
        }
    }

    void endpointsThatNeedLoginRefuseBadTokens() {
        QFETCH(QString, method);
        QFETCH(QString, path);
        QFETCH(QString, token);
        QFETCH(QString, message);
        // Sets the lifetime explicitly, so the expired row does not depend on the default value.
        ServerHarness harness([](devserver::ServerOptions& options) {
            options.tokenLifetime = std::chrono::hours(1);
        });
        // Stays empty in the "missing" row, which equals the harness's default of passing no
        // token.
        std::string sent;
        if (token == "wrong") {
            sent = std::string(64, 'f');
        } else if (token == "expired") {
            sent = harness.login(mobile).token;
            harness.advanceClock(1h);
        }
        const std::string fullPath = ServerHarness::api(path.toStdString());
        // All POST endpoints get the same body, although it is neither a picture nor an invitation
        // code. Getting 403 rather than a complaint about the body shows that the token is checked
        // first.
        const auto reply = method == "GET" ? harness.get(fullPath, {}, sent)
                                           : harness.post(fullPath, Json{{"nickname", "x"}}, sent);
        // The client reads the code from the envelope of an HTTP 200 answer.
        QCOMPARE(reply.status, 200);
        QCOMPARE(reply.errorCode(), 403);
        QCOMPARE(QString::fromStdString(reply.errorMessage()), message);
    }

    void nicknameChanges_data() {
        QTest::addColumn<QString>("nickname");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("stored");
        QTest::newRow("accepted, surrounding spaces dropped") << " 小满 " << 0 << "小满";
        // The limit counts characters, not bytes: this one takes three bytes in UTF-8, so twenty
        // of them make 60 bytes and still pass.
        QTest::newRow("twenty characters")
            << QString(20, QChar(0x6EE1)) << 0 << QString(20, QChar(0x6EE1));
        QTest::newRow("twenty-one characters") << QString(21, QChar(0x6EE1)) << 400 << "";
        // Three spaces leave nothing once the surrounding ones are dropped.
        QTest::newRow("empty") << "   " << 400 << "";
    }

    // The profile is read back in a separate request, so the test sees what was stored and not
    // just what the reply claimed.
    void nicknameChanges() {
        QFETCH(QString, nickname);
        QFETCH(int, code);
        QFETCH(QString, stored);
        ServerHarness harness;
        const std::string token = harness.login(mobile).token;
        const auto reply = harness.post(ServerHarness::api("/user/change-nickname"),
                                        Json{{"nickname", nickname.toStdString()}}, token);
        QCOMPARE(reply.errorCode(), code);
        const auto profile = harness.get(ServerHarness::api("/user/profile"), {}, token);
        if (code == 0) {
            // A plain reply: its message is what the client shows.
            QVERIFY(reply.json["message"].is_string());
            COMPARE_JSON(profile.json["data"]["nickname"], Json(stored.toStdString()));
        } else {
            // A new account has no nickname, so null means that the refused one left no trace.
            QVERIFY(profile.json["data"]["nickname"].is_null());
        }
    }

    // The order matters: both refusals come first, while the friend has no inviter yet, then the
    // accepted code, then the repeat that must be refused because of it.
    void invitationCodes() {
        ServerHarness harness;
        const std::string inviter = harness.login(mobile).token;
        const std::string friendToken = harness.login(otherMobile).token;
        // Asks the server again on each call, so the count is the current one and not a copy from
        // the start.
        const auto figures = [&] {
            return harness.get(ServerHarness::api("/user/inviter"), {}, inviter).json["data"];
        };
        const std::string code = figures()["inviter_code"];
        QCOMPARE(code.size(), std::size_t(6));
        COMPARE_JSON(figures()["count"], Json(0));

        const auto setInviter = [&](const std::string& token, const std::string& entered) {
            return harness.post(ServerHarness::api("/user/set-inviter"), Json{{"code", entered}},
                                token);
        };
        // An unknown code gives 404, the account's own code 400.
        QCOMPARE(setInviter(friendToken, "ZZZZZZ").errorCode(), 404);
        QCOMPARE(setInviter(inviter, code).errorCode(), 400);
        // Codes are taken without regard to case.
        QString lower = QString::fromStdString(code).toLower();
        QCOMPARE(setInviter(friendToken, lower.toStdString()).errorCode(), 0);
        COMPARE_JSON(figures()["count"], Json(1));
        // An inviter can be set once. Even the same code is refused with 409 the second time, and
        // the count stays at 1 instead of rising to 2.
        QCOMPARE(setInviter(friendToken, code).errorCode(), 409);
        COMPARE_JSON(figures()["count"], Json(1));
    }

    void accountsTokensAndUploadsSurviveRestart() {
        // Declared before both servers so that it is destroyed after them and the files stay in
        // place for the whole test.
        QTemporaryDir dataDir;
        std::string token;
        std::string uploaded;
        {
            // The inner block ends the first server before the second one opens the same
            // directory. The token and the picture's address are declared outside it to outlive
            // that server.
            ServerHarness first({}, dataDir.path().toStdString());
            token = first.login(mobile).token;
            first.post(ServerHarness::api("/user/change-nickname"), Json{{"nickname", "留存"}},
                       token);
            uploaded = first.upload(ServerHarness::api("/public/upload-image"), pngBytes())
                           .json["data"]["url"];
        }
        ServerHarness second({}, dataDir.path().toStdString());
        const auto profile = second.get(ServerHarness::api("/user/profile"), {}, token);
        QCOMPARE(profile.errorCode(), 0);
        COMPARE_JSON(profile.json["data"]["nickname"], Json("留存"));
        // Had the account been lost, this number would register anew and the type would not be
        // "login".
        QCOMPARE(second.login(mobile).type, std::string("login"));
        // The address may name the first server's port, so only the part from /uploads/ on is kept
        // and asked of the second server.
        const std::string path = uploaded.substr(uploaded.find("/uploads/"));
        // Draws the picture again for the comparison, which relies on pngBytes() giving the same
        // bytes on each call.
        QCOMPARE(second.get(path).raw, pngBytes());
    }
};

QTEST_GUILESS_MAIN(DevServerAccountsTest)
#include "tst_devserver_accounts.moc"
