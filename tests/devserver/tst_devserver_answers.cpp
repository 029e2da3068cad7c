// Streamed answers of the demo model: one JSON line per step, each carrying the whole text
// so far, the last one with a finish reason; failures as a last error line.
#include "server_harness.h"

#include <QTest>

#include <algorithm>
#include <future>
#include <thread>

using devserver::Json;

namespace {
// Builds a streaming request by default; a test that wants a single envelope overwrites "stream"
// afterwards.
Json chatBody(const std::string& text, const Json& context = Json::array(),
              const std::string& systemPrompt = "") {
    return Json{
        {"text", text}, {"stream", 1}, {"system_prompt", systemPrompt}, {"context", context}};
}
} // namespace

// Every test starts its own ServerHarness and talks to it over HTTP, so counters, logins and
// options do not carry over from one test or data row to the next.
class DevServerAnswersTest : public QObject {
    Q_OBJECT

private slots:
    void linesCarryTheWholeTextSoFar_data() {
        QTest::addColumn<QString>("path");
        // The two endpoints take differently shaped requests, so a row holds its body already
        // serialized and the test posts those bytes unchanged.
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("expected");
        QTest::newRow("chat") << "/chat/send"
                              << QByteArray::fromStdString(chatBody("用 Go 写一个服务").dump())
                              << "```go";
        QTest::newRow("creation") << "/creation/create"
                                  << QByteArray::fromStdString(Json{
                                         {"id", 2},
                                         {"stream", 1},
                                         {"fields",
                                          {{"product", "山茶花护手霜"},
                                           {"selling_points", "滋润不油腻"},
                                           {"platform", "小红书"},
                                           {"style", nullptr},
                                           {"length", nullptr}}}}.dump())
                                  << "山茶花护手霜";
    }

    void linesCarryTheWholeTextSoFar() {
        QFETCH(QString, path);
        QFETCH(QByteArray, body);
        QFETCH(QString, expected);
        ServerHarness harness;
        const auto reply = harness.postRaw(ServerHarness::api(path.toStdString()),
                                           body.toStdString(), "application/json");
        QCOMPARE(reply.status, 200);
        const std::vector<Json> lines = jsonLines(reply.raw);
        // A minimum length keeps the loop below meaningful: an answer sent in one piece would
        // satisfy the growth check without showing any streaming.
        QVERIFY(lines.size() > 10);

        std::string previous;
        // Taken from the first line and compared with every line, since all steps of one answer
        // must share a single id.
        const std::string id = lines.front()["data"]["id"];
        QVERIFY(!id.empty());
        for (std::size_t i = 0; i < lines.size(); ++i) {
            QVERIFY2(lines[i].is_object() && !lines[i].contains("error"), lines[i].dump().c_str());
            const Json& message = lines[i]["data"];
            COMPARE_JSON(message["id"], Json(id));
            COMPARE_JSON(message["role"], Json("assistant"));
            // Sizes count UTF-8 bytes, so "你" followed by "你好" grows from 3 to 6. The comparison
            // is strict: a line that merely repeats the text fails, and the closing line with the
            // finish reason must add text too.
            const std::string text = message["text"];
            // Whole text, not a piece: every line extends the one before it.
            QVERIFY(text.size() > previous.size());
            QCOMPARE(text.substr(0, previous.size()), previous);
            previous = text;
            const Json& detail = message["detail"];
            QVERIFY(detail["created"].is_number_integer());
            const Json& reason = detail["choices"][0]["finish_reason"];
            // Only the last index fails this test: with 12 lines, 0 to 10 need a null reason and
            // 11 needs "stop".
            if (i + 1 < lines.size())
                QVERIFY(reason.is_null());
            else
                COMPARE_JSON(reason, Json("stop"));
        }
        // After the loop, previous holds the last line's text, which is the complete answer.
        QVERIFY(previous.find(expected.toStdString()) != std::string::npos);
    }

    void contextAndSystemPromptReachTheModel() {
        ServerHarness harness;
        const Json context = Json::array({Json{{"role", "user"}, {"content", "第一问"}},
                                          Json{{"role", "assistant"}, {"content", "答到一半▌"}}});
        const auto reply = harness.post(ServerHarness::api("/chat/send"),
                                        chatBody("/echo", context, "你是一名译者"));
        // The last line alone is enough, because it repeats everything streamed before it.
        const std::vector<Json> lines = jsonLines(reply.raw);
        QVERIFY(!lines.empty());
        const std::string text = lines.back()["data"]["text"];
        // The echo arrives as JSON inside a Markdown code block. The opening marker is 8
        // characters long, three backticks, "json" and a line feed, so adding 8 lands on the first
        // character of the JSON; rfind then locates the closing backticks.
        const auto fenceStart = text.find("```json\n") + 8;
        const Json echoed = Json::parse(text.substr(fenceStart, text.rfind("```") - fenceStart));
        COMPARE_JSON(echoed["system_prompt"], Json("你是一名译者"));
        // The cursor mark of an unfinished earlier answer is not part of what it said.
        COMPARE_JSON(echoed["context"][1]["content"], Json("答到一半"));
        COMPARE_JSON(echoed["context"][0]["role"], Json("user"));
    }

    // The same question asked again gets another answer, as from a real model.
    void askedAgainAnswersDiffer() {
        ServerHarness harness;
        std::vector<std::string> answers;
        for (int round = 0; round < 3; ++round) {
            // The rounds send identical requests with an empty context, so any difference between
            // the answers comes from the server.
            const auto reply = harness.post(ServerHarness::api("/chat/send"), chatBody("/count"));
            const std::vector<Json> lines = jsonLines(reply.raw);
            QVERIFY(!lines.empty());
            answers.push_back(lines.back()["data"]["text"]);
        }
        // Sorting brings equal answers together, so one adjacent scan finds any repeat: A, B, A
        // becomes A, A, B and the scan stops at the first A.
        std::sort(answers.begin(), answers.end());
        QVERIFY(std::adjacent_find(answers.begin(), answers.end()) == answers.end());
    }

    void failuresEndTheStreamWithAnErrorLine_data() {
        QTest::addColumn<QString>("question");
        QTest::addColumn<bool>("chatNeedsLogin");
        QTest::addColumn<bool>("textBeforeError");
        QTest::addColumn<int>("code");
        // Only this row produces text before failing; in the other two the error line is the
        // entire stream.
        QTest::newRow("failure halfway") << "/error" << false << true << 500;
        QTest::newRow("expired login inside the stream") << "/expired" << false << false << 403;
        QTest::newRow("chat needs login, no token") << "你好" << true << false << 403;
    }

    void failuresEndTheStreamWithAnErrorLine() {
        QFETCH(QString, question);
        QFETCH(bool, chatNeedsLogin);
        QFETCH(bool, textBeforeError);
        QFETCH(int, code);
        ServerHarness harness([chatNeedsLogin](devserver::ServerOptions& options) {
            options.chatNeedsLogin = chatNeedsLogin;
        });
        const auto reply =
            harness.post(ServerHarness::api("/chat/send"), chatBody(question.toStdString()));
        // The HTTP status stays 200 even for a refused login; the failure is reported by the code
        // in the last line.
        QCOMPARE(reply.status, 200);
        const std::vector<Json> lines = jsonLines(reply.raw);
        QVERIFY(!lines.empty());
        // More than one line means text came before the error: "/expired" gives exactly one line,
        // so the comparison is false, as its row expects.
        QCOMPARE(lines.size() > 1, textBeforeError);
        // Skips the last line, which carries "error" rather than "data"; the text lines before it
        // must not claim to be finished.
        for (std::size_t i = 0; i + 1 < lines.size(); ++i)
            QVERIFY(lines[i]["data"]["detail"]["choices"][0]["finish_reason"].is_null());
        COMPARE_JSON(lines.back()["error"]["code"], Json(code));
        QVERIFY(lines.back()["error"]["message"].is_string());
    }

    void loggedInAnswersAreCounted() {
        ServerHarness harness(
            [](devserver::ServerOptions& options) { options.chatNeedsLogin = true; });
        // The server refuses chat without a login here, so the same token serves both the question
        // and the profile lookup.
        const std::string token = harness.login("13800138000").token;
        const auto reply = harness.post(ServerHarness::api("/chat/send"), chatBody("你好"), token);
        COMPARE_JSON(jsonLines(reply.raw).back()["data"]["detail"]["choices"][0]["finish_reason"],
                     Json("stop"));
        const auto profile = harness.get(ServerHarness::api("/user/profile"), {}, token);
        // A new user has asked one question, so the count is exactly 1; the token total depends on
        // the answer's wording and is only required to be positive.
        COMPARE_JSON(profile.json["data"]["message_count"], Json(1));
        QVERIFY(profile.json["data"]["token_count"].get<int>() > 0);
    }

    void answerWithoutStreamIsOneEnvelope() {
        // Nobody watches it grow, so even a slow pace does not hold it back.
        ServerHarness harness([](devserver::ServerOptions& options) { options.paceMs = 60000; });
        Json body = chatBody("你好");
        // Replaces the 1 set by chatBody, so the reply is parsed as one JSON value instead of line
        // by line.
        body["stream"] = 0;
        const auto reply = harness.post(ServerHarness::api("/chat/send"), body);
        QCOMPARE(reply.errorCode(), 0);
        COMPARE_JSON(reply.json["data"]["detail"]["choices"][0]["finish_reason"], Json("stop"));
        QVERIFY(!reply.json["data"]["text"].get<std::string>().empty());
    }

    void stoppingEndsPacedStreams() {
        // A slow answer must not hold the server's shutdown until it has been written out.
        ServerHarness harness([](devserver::ServerOptions& options) { options.paceMs = 60000; });
        // Lets the test thread wait until the client has received something, so that stop() hits a
        // stream already under way.
        std::promise<void> firstLine;
        std::future<void> arrived = firstLine.get_future();
        std::string received;
        // Captures by reference, so the promise and the buffer have to outlive the thread; only
        // the port is copied.
        std::thread client([&, port = harness.port()] {
            httplib::Client slow("127.0.0.1", port);
            httplib::Request request;
            request.method = "POST";
            request.path = ServerHarness::api("/chat/send");
            request.headers = {{"Content-Type", "application/json"}};
            request.body = chatBody("你好").dump();
            bool signalled = false;
            request.content_receiver = [&](const char* data, std::size_t length, std::uint64_t,
                                           std::uint64_t) {
                // Network pieces need not match lines, so the bytes are just collected here and
                // split after the client has finished.
                received.append(data, length);
                // A promise can be set only once, and this receiver may run for several pieces.
                if (!signalled) {
                    signalled = true;
                    firstLine.set_value();
                }
                return true;
            };
            httplib::Response response;
            httplib::Error error = httplib::Error::Success;
            slow.send(request, response, error);
            // Reached without a signal when the request ended before any content came; setting the
            // promise here spares the test the full wait, and the line count below then fails.
            if (!signalled)
                firstLine.set_value();
        });
        // The 20 seconds are shorter than one 60000 ms pause, so the first line has to arrive
        // before any pause is over.
        QCOMPARE(arrived.wait_for(std::chrono::seconds(20)), std::future_status::ready);
        harness.server().stop();
        // Joining first means the client no longer writes to received, so it can be read without a
        // lock.
        client.join();
        const std::vector<Json> lines = jsonLines(received);
        // One text line sent before the pause plus the closing error line; a stream that ran on
        // would have more, and one cut off silently would lack the 503.
        QCOMPARE(lines.size(), std::size_t(2));
        COMPARE_JSON(lines.back()["error"]["code"], Json(503));
    }
};

// These tests need an event loop but no windows, so a core application is enough.
QTEST_GUILESS_MAIN(DevServerAnswersTest)
#include "tst_devserver_answers.moc"
