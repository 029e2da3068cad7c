// Malformed requests get clear error envelopes, and every endpoint of the table answers
// with records of the JSON types the program reads.
#include "core/command_line.h"
#include "server_harness.h"

#include <QTest>

#include <set>

using devserver::Json;

namespace {
// Writes a one-part form by hand. The boundary "edge" must match the one in the content type of
// the rows that use it. File name and part type stay the same whatever the bytes are, so a picture
// is sent as text/plain too.
std::string multipart(const std::string& field, const std::string& bytes) {
    return "--edge\r\nContent-Disposition: form-data; name=\"" + field +
           "\"; filename=\"a.txt\"\r\nContent-Type: text/plain\r\n\r\n" + bytes +
           "\r\n--edge--\r\n";
}

// Checks `record` against "key:type key:type ..." where type is integer, text, bool,
// object, list or text? / integer? (null allowed).
QString typeMismatch(const Json& record, const QString& keyTypes) {
    // Returns the first mismatch as readable text, and an empty string when the record fits. Keys
    // the table doesn't mention are ignored, so a record may carry more than is listed.
    if (!record.is_object())
        return QStringLiteral("not an object");
    for (const QString& entry : keyTypes.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString key = entry.section(QLatin1Char(':'), 0, 0);
        // For "image:text?" the key is "image", nullable becomes true and the type is left as
        // "text".
        QString type = entry.section(QLatin1Char(':'), 1);
        const bool nullable = type.endsWith(QLatin1Char('?'));
        type.remove(QLatin1Char('?'));
        const auto found = record.find(key.toStdString());
        // A nullable key must still be present: "?" allows null, not absence.
        if (found == record.end())
            return key + QStringLiteral(" missing");
        if (nullable && found->is_null())
            continue;
        // The match is strict: 1.0, "1" and true all fail as integer. A type name misspelt in a
        // table matches no branch and is reported as a mismatch, so it can't pass unnoticed.
        const bool ok =
            (type == "integer" && found->is_number_integer()) ||
            (type == "text" && found->is_string()) || (type == "bool" && found->is_boolean()) ||
            (type == "object" && found->is_object()) || (type == "list" && found->is_array());
        if (!ok)
            return key + QStringLiteral(" is not ") + type + QStringLiteral(": ") +
                   QString::fromStdString(found->dump());
    }
    return {};
}
} // namespace

// Test methods start a server of their own, and a table-driven one does so for each row, so no row
// depends on accounts or data left by another.
class DevServerRequestsTest : public QObject {
    Q_OBJECT

private slots:
    // The HTTP status and the code in the error envelope are separate columns because they differ:
    // a request refused by an endpoint is answered with 200 and carries its code in the body,
    // while an unknown address or a wrong method sets both. Paths are written without the /api
    // prefix, which the test adds.
    void malformedRequests_data() {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("contentType");
        QTest::addColumn<int>("httpStatus");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("message");
        const QString json = QStringLiteral("application/json");
        const QString form = QStringLiteral("multipart/form-data; boundary=edge");

        // The object breaks off after the key, so parsing itself fails. The next row parses well
        // but is a list, which gets a message of its own.
        QTest::newRow("body is not JSON") << "POST"
                                          << "/auth/login" << QByteArray("{\"mobile\":") << json
                                          << 200 << 400 << "请求体不是有效的 JSON";
        QTest::newRow("body is a list") << "POST"
                                        << "/auth/send-login-code" << QByteArray("[1]") << json
                                        << 200 << 400 << "请求体应为 JSON 对象";
        QTest::newRow("parameter missing") << "POST"
                                           << "/auth/send-login-code" << QByteArray("{}") << json
                                           << 200 << 400 << "缺少参数: mobile";
        // Ten digits, one fewer than the number the other tests log in with.
        QTest::newRow("not a mobile number")
            << "POST"
            << "/auth/send-login-code" << QByteArray(R"({"mobile":"1380013800"})") << json << 200
            << 400 << "请输入正确的手机号";
        // The type is reported before the format: an object gets the message about text, not the
        // one about a wrong mobile number.
        QTest::newRow("text given an object")
            << "POST"
            << "/auth/login" << QByteArray(R"({"mobile":{"a":1},"code":"1"})") << json << 200 << 400
            << "参数 mobile 应为文本";
        // Two spaces count as no question, so the text is judged without its surrounding blanks.
        QTest::newRow("empty question") << "POST"
                                        << "/chat/send" << QByteArray(R"({"text":"  ","stream":1})")
                                        << json << 200 << 400 << "请输入内容";
        QTest::newRow("context not a list")
            << "POST"
            << "/chat/send" << QByteArray(R"({"text":"hi","context":"earlier"})") << json << 200
            << 400 << "参数 context 应为 {role, content} 对象的列表";
        // A system message can't come in through the context; the request has its own
        // system_prompt parameter for that.
        QTest::newRow("context with an unknown role")
            << "POST"
            << "/chat/send"
            << QByteArray(R"({"text":"hi","context":[{"role":"system","content":"x"}]})") << json
            << 200 << 400 << "context 中的 role 只能是 user 或 assistant";
        QTest::newRow("template id not a number")
            << "POST"
            << "/creation/create" << QByteArray(R"({"id":"first","fields":{}})") << json << 200
            << 400 << "参数 id 应为整数";
        // The address exists but the template doesn't, so the HTTP status stays 200 and 404
        // appears in the envelope alone.
        QTest::newRow("unknown template")
            << "POST"
            << "/creation/create" << QByteArray(R"({"id":999,"stream":1,"fields":{}})") << json
            << 200 << 404 << "模板不存在";
        // A single space counts as empty here as well. The message names the field by the label
        // the user sees, not by its key "done".
        QTest::newRow("required field left empty")
            << "POST"
            << "/creation/create"
            << QByteArray(R"({"id":1,"stream":1,"fields":{"done":" ","tone":"正式"}})") << json
            << 200 << 400 << "请填写「本周完成」";
        QTest::newRow("fields not an object")
            << "POST"
            << "/creation/create" << QByteArray(R"({"id":1,"fields":["a"]})") << json << 200 << 400
            << "参数 fields 应为对象";
        QTest::newRow("banner without code")
            << "GET"
            << "/public/banner" << QByteArray() << json << 200 << 400 << "缺少参数: code";
        // The parameter is present but empty, which gets a request to fill it in rather than the
        // message for a missing parameter.
        QTest::newRow("feedback without text")
            << "POST"
            << "/public/feedback" << QByteArray(R"({"content":"","images":[]})") << json << 200
            << 400 << "请输入反馈内容";
        // The value is a list, so it is the number inside it that gets refused: the entries are
        // checked too.
        QTest::newRow("feedback images not addresses")
            << "POST"
            << "/public/feedback" << QByteArray(R"({"content":"好","images":[1]})") << json << 200
            << 400 << "参数 images 应为图片地址的列表";
        QTest::newRow("upload sent as JSON")
            << "POST"
            << "/public/upload-image" << QByteArray("{}") << json << 200 << 400
            << "请以 multipart/form-data 表单上传图片";
        // The bytes are a proper picture, so the refusal comes from the field name "photo" alone.
        QTest::newRow("upload without the image field")
            << "POST"
            << "/public/upload-image" << QByteArray::fromStdString(multipart("photo", pngBytes()))
            << form << 200 << 400 << "缺少参数: image";
        // The field name is right this time and the content decides: plain text matches none of
        // the accepted picture formats.
        QTest::newRow("upload that is no picture")
            << "POST"
            << "/public/upload-image"
            << QByteArray::fromStdString(multipart("image", "just some text")) << form << 200 << 400
            << "仅支持 PNG、JPEG、GIF、WebP 或 BMP 图片";
        QTest::newRow("unknown address") << "GET"
                                         << "/chat/history" << QByteArray() << json << 404 << 404
                                         << "接口不存在: /api/chat/history";
        // The address is known, so the answer is 405 and not 404; the message gives both the
        // method and the full path.
        QTest::newRow("wrong method") << "GET"
                                      << "/auth/login" << QByteArray() << json << 405 << 405
                                      << "请求方法不支持: GET /api/auth/login";
    }

    void malformedRequests() {
        QFETCH(QString, method);
        QFETCH(QString, path);
        QFETCH(QByteArray, body);
        QFETCH(QString, contentType);
        QFETCH(int, httpStatus);
        QFETCH(int, code);
        QFETCH(QString, message);
        // Started per row with its default options and without logging in, so these refusals need
        // no token.
        ServerHarness harness;
        const std::string fullPath = ServerHarness::api(path.toStdString());
        // GET rows have their body and content type ignored. The others go through postRaw, which
        // takes the body as text, because several of them are not valid JSON or not JSON at all.
        const auto reply = method == "GET" ? harness.get(fullPath)
                                           : harness.postRaw(fullPath, body.toStdString(),
                                                             contentType.toStdString());
        QCOMPARE(reply.status, httpStatus);
        QVERIFY(reply.contentType.find("application/json") != std::string::npos);
        QCOMPARE(reply.errorCode(), code);
        QCOMPARE(QString::fromStdString(reply.errorMessage()), message);
        // A refused stream is one line, as the client's line reader expects.
        if (path == "/chat/send" || path == "/creation/create")
            QCOMPARE(jsonLines(reply.raw).size(), std::size_t(1));
    }

    // "list" tells whether data is an array of records or a single record. The query holds at most
    // one key=value pair. In keyTypes, neighbouring string literals are joined by the compiler, so
    // the space at the end of a piece matters: without it two entries would run together.
    void recordsHaveTheTypesTheClientReads_data() {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("query");
        QTest::addColumn<bool>("list");
        QTest::addColumn<QString>("keyTypes");

        QTest::newRow("banner") << "GET"
                                << "/public/banner"
                                << "code=home" << false
                                << "id:integer code:text ratio:text items:list";
        QTest::newRow("assistants")
            << "GET"
            << "/chat/prompts"
            << "show_type=1" << true
            << "id:integer title:text description:text content:text created_at:text "
               "updated_at:text categories:list type:text used_count:integer? image:text? "
               "avatar:text preset_messages:list";
        // An empty query sends no parameters.
        QTest::newRow("preset messages")
            << "GET"
            << "/chat/preset-messages"
            << "" << true << "id:integer system_message:text message:text";
        QTest::newRow("templates") << "GET"
                                   << "/creation/templates"
                                   << "" << true
                                   << "id:integer name:text description:text image:text "
                                      "fields:list used_count:integer";
        QTest::newRow("about") << "GET"
                               << "/public/content"
                               << "code=about" << false
                               << "title:text content:text created_at:text updated_at:text";
        // The test sets the latest version to 9.0.0, which gives this row an offer to check.
        QTest::newRow("upgrade for an older client")
            << "POST"
            << "/public/check-upgrade"
            << "" << false
            << "version:text force:integer url_type:integer url:text platform:text content:text "
               "updated_at:text";
        // Nickname and avatar may be null, but their keys must still be there.
        QTest::newRow("profile") << "GET"
                                 << "/user/profile"
                                 << "" << false
                                 << "id:integer username:text mobile:text nickname:text? "
                                    "avatar:text? message_count:integer token_count:integer "
                                    "created_at:text invite_code:text";
        QTest::newRow("inviter") << "GET"
                                 << "/user/inviter"
                                 << "" << false
                                 << "user_id:integer inviter_code:text count:integer";
    }

    void recordsHaveTheTypesTheClientReads() {
        QFETCH(QString, method);
        QFETCH(QString, path);
        QFETCH(QString, query);
        QFETCH(bool, list);
        QFETCH(QString, keyTypes);
        ServerHarness harness(
            [](devserver::ServerOptions& options) { options.latestVersion = "9.0.0"; });
        // The login happens in all rows and the token is sent even where an endpoint may not ask
        // for it, so the table needs no column for it.
        const std::string token = harness.login("13800138000").token;
        httplib::Params params;
        // "code=home" becomes the key "code" and the value "home". The second call takes
        // everything after the first "=", so a value may contain that sign itself.
        if (!query.isEmpty())
            params.emplace(query.section('=', 0, 0).toStdString(),
                           query.section('=', 1).toStdString());
        const std::string fullPath = ServerHarness::api(path.toStdString());
        const auto reply = method == "GET" ? harness.get(fullPath, params, token)
                                           : harness.post(fullPath, Json::object(), token);
        // Checked first, since an error envelope has no records to look at.
        QCOMPARE(reply.errorCode(), 0);
        const Json& data = reply.json["data"];
        QCOMPARE(data.is_array(), list);
        // A single record is wrapped in a list of one, so the same loop checks both shapes.
        const Json records = list ? data : Json::array({data});
        // An empty list would slip through the loop below without a single check.
        QVERIFY(!records.empty());
        for (const Json& record : records)
            QCOMPARE(typeMismatch(record, keyTypes), QString());
    }

    // Walks through the templates once, gathering the field types in use and noting whether at
    // least one template has no length limit on any of its fields.
    void templatesUseEveryFieldType() {
        ServerHarness harness;
        const auto reply = harness.get(ServerHarness::api("/creation/templates"));
        std::set<std::string> types;
        bool unlimitedTemplate = false;
        for (const Json& entry : reply.json["data"]) {
            // Stays true until a field with a limit turns up, so one limited field is enough to
            // rule out its template.
            bool unlimited = true;
            for (const Json& field : entry["fields"]) {
                // Both null and the text "0" mean no limit. Limits are texts in these records, so
                // a numeric 0 would not count.
                const auto noLimit = [&](const char* key) {
                    return field[key].is_null() || field[key] == "0";
                };
                unlimited = unlimited && noLimit("min_length") && noLimit("max_length");
                // Most of these keys may be null, but none may be absent.
                QCOMPARE(typeMismatch(field, "id:text name:text type:text? required:bool "
                                             "max_length:text? min_length:text? placeholder:text? "
                                             "options:text? default_value:text?"),
                         QString());
                // A null type must be handled first, since reading it as a string would throw. It
                // is recorded as "(none)" and must occur among the templates like the named types.
                types.insert(field["type"].is_null() ? "(none)" : field["type"].get<std::string>());
            }
            // One template without limits is enough, and later ones can't undo it.
            unlimitedTemplate = unlimitedTemplate || unlimited;
        }
        QVERIFY(unlimitedTemplate);
        for (const char* type : {"input", "textarea", "select", "checkbox", "radio", "(none)"})
            QVERIFY2(types.count(type), type);
        // And one the client does not know, which it shows as a single-line field.
        QVERIFY(types.count("date"));
    }

    // urlType is compared just in the rows with an offer; in the others its value is ignored.
    void upgradeOfferFollowsTheClientVersion_data() {
        QTest::addColumn<QString>("clientVersion");
        QTest::addColumn<QString>("platform");
        QTest::addColumn<bool>("offered");
        QTest::addColumn<int>("urlType");
        // With no link given on the server, the kind depends on the platform: 1 for this desktop
        // client, 0 for the Android one below.
        QTest::newRow("older desktop client") << "1.9.9"
                                              << "linux" << true << 1;
        QTest::newRow("older Android client") << "1.2"
                                              << "android" << true << 0;
        // Compared as text, "10.0" would sort before "2.0.0" and be offered an upgrade. Compared
        // by number, 10 is above 2, so there is no offer.
        QTest::newRow("numeric, not textual, order") << "10.0"
                                                     << "linux" << false << 0;
        QTest::newRow("same version") << "2.0.0"
                                      << "windows" << false << 0;
        // A client that doesn't tell its version is treated as an older one.
        QTest::newRow("no version header") << ""
                                           << "linux" << true << 1;
    }

    void upgradeOfferFollowsTheClientVersion() {
        QFETCH(QString, clientVersion);
        QFETCH(QString, platform);
        QFETCH(bool, offered);
        QFETCH(int, urlType);
        // Both options are set here, so the expected version and force values don't hang on the
        // defaults.
        ServerHarness harness([](devserver::ServerOptions& options) {
            options.latestVersion = "2.0.0";
            options.forceUpgrade = true;
        });
        // The request is built with a plain client because this test must choose the platform and
        // version headers itself.
        httplib::Client client("127.0.0.1", harness.port());
        httplib::Headers headers{{"X-PLATFORM", platform.toStdString()}};
        // An empty column leaves the header out altogether instead of sending it with an empty
        // value.
        if (!clientVersion.isEmpty())
            headers.emplace("X-APP-VERSION", clientVersion.toStdString());
        const auto result = client.Post(ServerHarness::api("/public/check-upgrade"), headers, "{}",
                                        "application/json");
        QVERIFY(result);
        const Json reply = Json::parse(result->body);
        QVERIFY(!reply.contains("error"));
        // No offer is a success without data, so its absence is the signal and not an error.
        QCOMPARE(reply.contains("data"), offered);
        if (offered) {
            COMPARE_JSON(reply["data"]["version"], Json("2.0.0"));
            // The boolean option travels as the integer 1, the type the record table expects.
            COMPARE_JSON(reply["data"]["force"], Json(1));
            COMPARE_JSON(reply["data"]["url_type"], Json(urlType));
        }
    }

    // An upgrade announced from the command line, with its own link, reaches every platform.
    void announcedUpgradeCarriesItsLink() {
        // Goes through the real command-line parser, so the option names and the conversion of the
        // link kind to a number are tested along with the answer. The first argument is the
        // program name.
        const devserver::CommandLine command = devserver::parseCommandLine(
            {"mirelo-devserver", "--latest-version", "1.2.0", "--upgrade-link-kind", "0",
             "--upgrade-link", "https://store.example/mirelo"},
            [](const std::string&) { return std::string(); });
        // The options are absent if parsing failed, so this must hold before they are read below.
        QVERIFY(command.options);
        // Copies three settings and leaves the rest of the harness's options as they were.
        ServerHarness harness([&](devserver::ServerOptions& options) {
            options.latestVersion = command.options->latestVersion;
            options.upgradeLinkKind = command.options->upgradeLinkKind;
            options.upgradeLink = command.options->upgradeLink;
        });
        httplib::Client client("127.0.0.1", harness.port());
        const auto result = client.Post(ServerHarness::api("/public/check-upgrade"),
                                        {{"X-PLATFORM", "linux"}, {"X-APP-VERSION", "1.0.0"}}, "{}",
                                        "application/json");
        QVERIFY(result);
        const Json data = Json::parse(result->body)["data"];
        COMPARE_JSON(data["version"], Json("1.2.0"));
        // No force option was given, so the upgrade is offered but not forced.
        COMPARE_JSON(data["force"], Json(0));
        // A given link kind wins over the platform: this Linux client gets 0, where the table
        // above expects 1 without a link.
        COMPARE_JSON(data["url_type"], Json(0));
        COMPARE_JSON(data["url"], Json("https://store.example/mirelo"));
    }
};

// None of these tests opens a window, so they run without a GUI application.
QTEST_GUILESS_MAIN(DevServerRequestsTest)
#include "tst_devserver_requests.moc"
