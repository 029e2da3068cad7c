/*
 * Checks what the Api and ApiX calls put on the wire by sending them to a loopback server that
 * answers with fixed content and remembers the last request. Table rows hold a ready-to-run call
 * with the method, path and payload it should produce; endpoints() awaits the call and reads the
 * request back. Uploads and the two streaming calls have their own tests, as they send form data
 * or need their answer drained. The tests share one server and its single remembered request, so
 * each awaits its call before reading. initTestCase() has to register the routes, start the server
 * and set the base URL before the first call.
 */
#include "await_task.h"
#include "component_constant/resource/app_settings.h"
#include "component_data/data_source/remote/api.h"
#include "scripted_server.h"

#include <QTemporaryFile>
#include <QTest>

using Call = std::function<QCoro::Task<>()>;
Q_DECLARE_METATYPE(Call)

namespace {

// Hides the result type so that calls with different results fit one column. T cannot be deduced
// from a lambda, so each row names it.
template <typename T> Call call(std::function<QCoro::Task<T>()> op) {
    // The coroutine reads op from the closure and not from its own frame, so the Call must outlive
    // the task; in endpoints() the fetched local does.
    return [op]() -> QCoro::Task<> { co_await op(); };
}

// Taking the stream by value moves it into the coroutine frame, where it lives until the last
// record. An empty stream gives an empty list, and a failure leaves through co_await and drops the
// records read so far.
QCoro::Task<QList<MessageResultDO>> drain(QCoro::AsyncGenerator<MessageResultDO> stream) {
    QList<MessageResultDO> records;
    auto it = co_await stream.begin();
    while (it != stream.end()) {
        records << *it;
        co_await ++it;
    }
    co_return records;
}

// A null id leaves m.id unset; the chat test expects such a message to go out as role user and one
// with an id as assistant.
MessageResultDO message(const char* id, const char* text) {
    MessageResultDO m;
    if (id)
        m.id = QString::fromLatin1(id);
    m.text = QString::fromUtf8(text);
    return m;
}

} // namespace

class ApiTest : public QObject {
    Q_OBJECT
    ScriptedServer m_server;

private slots:
    void initTestCase() {
        auto answer = [this](const httplib::Request& req, httplib::Response& res) {
            m_server.remember(req);
            // The streaming calls read one JSON record per line, hence the line break. An object
            // under data serves the others, whether they read one record, a list or a bean.
            if (req.path == "/api/chat/send" || req.path == "/api/creation/create")
                res.set_content(R"({"data":{"id":"a1","text":"你好","role":"assistant"}})"
                                "\n",
                                "text/event-stream");
            else
                res.set_content(R"({"data":{}})", "application/json");
        };
        // The patterns match each path under /api, so a call to a wrong path still gets its answer
        // and fails at the path comparison.
        m_server.routes().Get("/api/.*", answer);
        m_server.routes().Post("/api/.*", answer);
        m_server.start();
        AppSettings::overrideForTest(QStringLiteral("ServiceBaseUrl"), m_server.baseUrl());
    }

    void endpoints_data() {
        QTest::addColumn<Call>("op");
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("sent"); // query parameters or JSON body, as JSON text

        // The lambdas run from endpoints(), after this function has returned, so they may refer
        // only to what outlives it, like the instance behind api.
        Api& api = Api::instance();
        QTest::newRow("banner") << call<BannerDO>([&] { return api.getPublicBanner(); }) << "GET"
                                << "/api/public/banner"
                                << R"({"code":"home"})";
        QTest::newRow("prompts send only show_type")
            << call<QList<PromptDO>>([&] { return api.getChatPrompts(); }) << "GET"
            << "/api/chat/prompts"
            << R"({"show_type":"1"})";
        QTest::newRow("preset messages")
            << call<QList<PresetMessageDO>>([&] { return api.getChatPresetMessages(); }) << "GET"
            << "/api/chat/preset-messages"
            << "{}";
        QTest::newRow("templates")
            << call<QList<CreationTemplateDO>>([&] { return api.getCreationTemplates(); }) << "GET"
            << "/api/creation/templates"
            << "{}";
        QTest::newRow("profile") << call<UserProfileDO>([&] { return api.getUserProfile(); })
                                 << "GET"
                                 << "/api/user/profile"
                                 << "{}";
        QTest::newRow("inviter") << call<InviterDO>([&] { return api.getUserInviter(); }) << "GET"
                                 << "/api/user/inviter"
                                 << "{}";
        QTest::newRow("about") << call<ContentDO>([&] { return api.getPublicContent(); }) << "GET"
                               << "/api/public/content"
                               << R"({"code":"about"})";
        QTest::newRow("upgrade") << call<AppUpgradeDO>([&] { return api.postPublicCheckUpgrade(); })
                                 << "POST"
                                 << "/api/public/check-upgrade"
                                 << "{}";
        QTest::newRow("send code")
            << call<SmsCodeDO>([&] { return api.postAuthSendLoginCode(" 13800000000 "); }) << "POST"
            << "/api/auth/send-login-code"
            << R"({"mobile":"13800000000"})";
        // The function takes the code before the mobile number while the body lists mobile first;
        // swapped arguments would show here as swapped values.
        QTest::newRow("login takes the code first")
            << call<TokenDO>([&] { return api.postAuthLogin("1234", "13800000000"); }) << "POST"
            << "/api/auth/login"
            << R"({"mobile":"13800000000","code":"1234"})";
        QTest::newRow("apple login never sends avatar")
            << call<TokenDO>([&] { return api.postAuthAppleLogin("小明", "apple-1"); }) << "POST"
            << "/api/auth/apple-login"
            << R"({"userIdentifier":"apple-1","nickname":"小明"})";
        QTest::newRow("apple login without a name leaves nickname out")
            << call<TokenDO>([&] { return api.postAuthAppleLogin(std::nullopt, "apple-2"); })
            << "POST"
            << "/api/auth/apple-login"
            << R"({"userIdentifier":"apple-2"})";
        QTest::newRow("nickname") << call<Bean>([&] { return api.postUserChangeNickname("阿木"); })
                                  << "POST"
                                  << "/api/user/change-nickname"
                                  << R"({"nickname":"阿木"})";
        QTest::newRow("inviter code")
            << call<Bean>([&] { return api.postUserSetInviter("ABC"); }) << "POST"
            << "/api/user/set-inviter"
            << R"({"code":"ABC"})";
        QTest::newRow("feedback") << call<Bean>([&] {
            return api.postPublicFeedback("好用", {"http://x/1.png"});
        }) << "POST"
                                  << "/api/public/feedback"
                                  << R"({"content":"好用","images":["http://x/1.png"]})";
    }
    void endpoints() {
        QFETCH(Call, op);
        QFETCH(QString, method);
        QFETCH(QString, path);
        QFETCH(QString, sent);
        awaitTask(op());
        const httplib::Request seen = m_server.lastRequest();
        QCOMPARE(QString::fromStdString(seen.method), method);
        QCOMPARE(QString::fromStdString(seen.path), path);
        // Starting from an object makes a GET without parameters dump as {}; a default Json would
        // dump as null.
        Json actual = Json::object();
        if (method == QLatin1String("GET")) {
            for (const auto& [name, value] : seen.params)
                actual[name] = value;
        } else {
            // Parsing and dumping again removes layout but keeps the key order, so a row with
            // mobile before code fixes the order too.
            actual = Json::parse(seen.body);
        }
        QCOMPARE(QString::fromStdString(actual.dump()), sent);
    }

    void uploadsAreFormData() {
        QTemporaryFile file;
        QVERIFY(file.open());
        file.write("img");
        // Closing flushes the bytes to disk, where the upload reads them by name. The file is
        // deleted with the object, which therefore has to outlive the call.
        file.close();
        awaitTask(Api::instance().postPublicUploadImage({file.fileName(), std::nullopt}));
        httplib::Request seen = m_server.lastRequest();
        QCOMPARE(seen.path, std::string("/api/public/upload-image"));
        QCOMPARE(seen.get_file_value("image").content, std::string("img"));
        // With bytes given, those are sent and the path only supplies the name: /pick/a.png need
        // not exist and arrives as a.png.
        awaitTask(Api::instance().postUserUploadAvatar(
            {QStringLiteral("/pick/a.png"), QByteArray("mem")}));
        seen = m_server.lastRequest();
        QCOMPARE(seen.path, std::string("/api/user/upload-avatar"));
        QCOMPARE(seen.get_file_value("image").content, std::string("mem"));
        QCOMPARE(seen.get_file_value("image").filename, std::string("a.png"));
    }

    // An unfinished answer in the context goes as its text: the cursor is only shown.
    void chatBodyKeepsItsKeyOrder() {
        const auto records = awaitTask(drain(ApiX::sendChat(
            QStringLiteral("为什么"), {}, {message(nullptr, "问题"), message("a0", "回答")},
            QStringLiteral("你是助手"))));
        QCOMPARE(records.size(), 1);
        QCOMPARE(records.first().text, std::optional<QString>(QStringLiteral("你好")));
        const httplib::Request seen = m_server.lastRequest();
        QCOMPARE(seen.path, std::string("/api/chat/send"));
        QCOMPARE(
            QString::fromStdString(Json::parse(seen.body).dump()),
            QStringLiteral(
                R"({"text":"为什么","stream":1,"system_prompt":"你是助手","context":)"
                R"([{"role":"user","content":"问题"},{"role":"assistant","content":"回答"}]})"));
    }

    // The requester drops null parameters at the top level, but f2 sits inside fields and must
    // arrive as null.
    void creationBodyKeepsNullFieldValues() {
        awaitTask(drain(ApiX::createWork({}, Json{{"f1", "春天"}, {"f2", nullptr}}, 7)));
        const httplib::Request seen = m_server.lastRequest();
        QCOMPARE(seen.path, std::string("/api/creation/create"));
        QCOMPARE(QString::fromStdString(Json::parse(seen.body).dump()),
                 QStringLiteral(R"({"id":7,"stream":1,"fields":{"f1":"春天","f2":null}})"));
    }
};

QTEST_GUILESS_MAIN(ApiTest)
#include "tst_api.moc"
