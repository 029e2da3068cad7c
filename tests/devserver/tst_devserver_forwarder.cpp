// Answers forwarded to an OpenAI-compatible endpoint, played here by a scripted upstream
// server: what goes upstream, how its deltas become whole-text lines, and its failures.
#include "fake_upstream.h"
#include "server_harness.h"

#include <QTest>

using devserver::Json;

namespace {
// The header check and the leak checks share this one constant, so they cannot disagree about
// which text is the key.
const std::string apiKey = FakeUpstream::apiKey;

// The assistant's earlier turn ends in the cursor mark on purpose: "在的▌" goes in and "在的" must
// arrive upstream. Likewise "stream" is the number 1 here, while the upstream must receive the
// JSON value true.
Json question() {
    return Json{{"text", "打个招呼"},
                {"stream", 1},
                {"system_prompt", "你是一名礼貌的助手"},
                {"context", Json::array({Json{{"role", "user"}, {"content", "在吗"}},
                                         Json{{"role", "assistant"}, {"content", "在的▌"}}})}};
}
} // namespace

// Each row of both tests builds its own upstream and then its own harness, because the harness
// needs the upstream's base URL. That order also lets the upstream outlive the harness when the
// test function returns.
class DevServerForwarderTest : public QObject {
    Q_OBJECT

private slots:
    void deltasBecomeWholeTextLines_data() {
        QTest::addColumn<FakeUpstream::Mode>("mode");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QString>("finishReason");
        // The expected texts are cumulative: each line holds the whole answer so far, not the new
        // piece. The last line repeats the full text and adds the finish reason, which is why
        // "你好，世界" stands twice.
        QTest::newRow("events cut into small slices")
            << FakeUpstream::Mode::SmallSlices << QStringList{"你好", "你好，世界", "你好，世界"}
            << "stop";
        QTest::newRow("lines ending in CR LF")
            << FakeUpstream::Mode::CarriageReturns
            << QStringList{"你好", "你好，世界", "你好，世界"} << "stop";
        // With no deltas there is no partial "你好" line, only the full text and the closing line.
        // The reason "length" differs from the other rows, so a forwarder that always answered
        // "stop" would fail here.
        QTest::newRow("upstream ignores streaming")
            << FakeUpstream::Mode::PlainCompletion << QStringList{"你好，世界", "你好，世界"}
            << "length";
    }

    void deltasBecomeWholeTextLines() {
        QFETCH(FakeUpstream::Mode, mode);
        QFETCH(QStringList, texts);
        QFETCH(QString, finishReason);
        FakeUpstream upstream(mode);
        ServerHarness harness(forwardingTo(upstream.baseUrl()));
        const auto reply = harness.post(ServerHarness::api("/chat/send"), question());
        const std::vector<Json> lines = jsonLines(reply.raw);

        // QCOMPARE leaves the test function on a mismatch, so the loop below never indexes past
        // the end of lines.
        QCOMPARE(int(lines.size()), texts.size());
        for (int i = 0; i < texts.size(); ++i) {
            const Json& message = lines[std::size_t(i)]["data"];
            QCOMPARE(QString::fromStdString(message["text"]), texts[i]);
            COMPARE_JSON(message["detail"]["model"], Json("test-model"));
            const Json& reason = message["detail"]["choices"][0]["finish_reason"];
            if (i + 1 < texts.size())
                QVERIFY(reason.is_null());
            else
                QCOMPARE(QString::fromStdString(reason), finishReason);
        }

        // Upstream got the system prompt, the context (without the cursor mark) and the
        // question, in that order, with the key in the Authorization header.
        const Json expected =
            Json::array({Json{{"role", "system"}, {"content", "你是一名礼貌的助手"}},
                         Json{{"role", "user"}, {"content", "在吗"}},
                         Json{{"role", "assistant"}, {"content", "在的"}},
                         Json{{"role", "user"}, {"content", "打个招呼"}}});
        const Json sent = upstream.body();
        COMPARE_JSON(sent["messages"], expected);
        COMPARE_JSON(sent["model"], Json("test-model"));
        // This holds for every row, so streaming is requested even from the upstream that then
        // ignores it.
        COMPARE_JSON(sent["stream"], Json(true));
        QCOMPARE(upstream.authorization(), "Bearer " + apiKey);
    }

    void upstreamFailuresBecomeErrorLines_data() {
        // The column is an int and not the enum, so that -1 can stand for a case no mode covers.
        QTest::addColumn<int>("mode"); // -1: nothing listens upstream
        QTest::addColumn<int>("textLines");
        QTest::addColumn<QString>("messagePart");
        QTest::newRow("key refused") << int(FakeUpstream::Mode::Unauthorized) << 0 << "HTTP 401";
        // One text line has already reached the client when the event turns out unreadable. It
        // stays in the answer, and the error follows it.
        QTest::newRow("unreadable event")
            << int(FakeUpstream::Mode::GarbageLine) << 1 << "无法解析";
        QTest::newRow("error event midway")
            << int(FakeUpstream::Mode::ErrorMidStream) << 1 << "The server is overloaded";
        QTest::newRow("upstream unreachable") << -1 << 0 << "无法连接模型服务";
    }

    void upstreamFailuresBecomeErrorLines() {
        QFETCH(int, mode);
        QFETCH(int, textLines);
        QFETCH(QString, messagePart);
        // Declared outside the branch so that the server, if one is made, lives until the test
        // ends.
        std::unique_ptr<FakeUpstream> upstream;
        std::string baseUrl;
        if (mode >= 0) {
            upstream = std::make_unique<FakeUpstream>(FakeUpstream::Mode(mode));
            baseUrl = upstream->baseUrl();
        } else {
            // Port 1 is privileged and unused: nothing answers there.
            baseUrl = "http://127.0.0.1:1/v1";
        }
        ServerHarness harness(forwardingTo(baseUrl));
        const auto reply = harness.post(ServerHarness::api("/chat/send"), question());
        const std::vector<Json> lines = jsonLines(reply.raw);

        // The extra line is the error itself, so 0 text lines give 1 line and 1 gives 2. At least
        // one line is then certain, which lines.back() needs.
        QCOMPARE(int(lines.size()), textLines + 1);
        const Json& error = lines.back()["error"];
        // All four failures carry the same code, even an upstream 401; only the message tells them
        // apart.
        COMPARE_JSON(error["code"], Json(502));
        const std::string message = error["message"];
        QVERIFY2(message.find(messagePart.toStdString()) != std::string::npos, message.c_str());
        // The key never leaves: not to the client, not into the log.
        QVERIFY(reply.raw.find(apiKey) == std::string::npos);
        for (const std::string& line : harness.logLines())
            QVERIFY2(line.find(apiKey) == std::string::npos, line.c_str());
    }
};

QTEST_GUILESS_MAIN(DevServerForwarderTest)
#include "tst_devserver_forwarder.moc"
