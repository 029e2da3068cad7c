/*
 * Checks that what StreamLineLog writes for a stream of JSON lines is enough to rebuild each line,
 * and that the log of a growing answer stays small. A row's lines go through one StreamLineLog in
 * order, because what is written for a line may build on the line before. LogCapture collects the
 * messages, streamedLinesFromLog() turns them back into values, and these are compared with the
 * originals one by one.
 */
#include "component_data/data_source/remote/stream_line_log.h"
#include "log_capture.h"
#include "stream_log_reader.h"

#include <QTest>

namespace {

// A line as the service streams it: the whole text so far, and the piece it adds in its detail.
Json answerLine(const std::string& text, const std::string& piece) {
    return Json{{"data",
                 {{"id", "a1"},
                  {"role", "assistant"},
                  {"text", text},
                  {"detail",
                   {{"model", "m"},
                    {"choices", Json::array({Json{{"index", 0},
                                                  {"message", {{"content", piece}}},
                                                  {"finish_reason", nullptr}}})}}}}}};
}

// nlohmann::json keeps object members sorted by key, so parsing the dump again and dumping it
// gives the same string for two values that differ only in member order. Array order still counts.
QString unordered(const Json& j) {
    return QString::fromStdString(nlohmann::json::parse(j.dump(), nullptr, false).dump());
}

} // namespace

class StreamLineLogTest : public QObject {
    Q_OBJECT

private slots:
    // Whatever the lines, the log tells each one exactly: read back, every line is whole again.
    // A growing answer is told by what each line adds, so its log grows with the answer, not
    // with its square.
    void logTellsEachLineExactly_data() {
        QTest::addColumn<QList<QByteArray>>("lines");
        QTest::addColumn<qsizetype>("maxLoggedBytes"); // 0: no bound checked

        QList<QByteArray> growing;
        std::string text;
        for (int i = 0; i < 500; ++i) {
            const std::string piece = "第" + std::to_string(i) + "句。";
            text += piece;
            growing << QByteArray::fromStdString(answerLine(text, piece).dump());
        }
        // The 500 pieces come to 5,890 bytes, so the bound is 105,890: the text once, plus 200
        // bytes a line for the rest. Logging the whole text on each line would take over a million
        // bytes.
        QTest::newRow("growing answer") << growing << qsizetype(text.size() + 500 * 200);

        const auto dumped = [](const Json& j) { return QByteArray::fromStdString(j.dump()); };
        // The second text does not begin with the first, so it cannot be told as an addition to
        // it.
        QTest::newRow("rewritten text") << QList<QByteArray>{dumped(answerLine("你好", "你好")),
                                                             dumped(answerLine("您好", "您好"))}
                                        << qsizetype(0);
        // The third line equals the second: its text adds nothing, though its detail still carries
        // a piece.
        QTest::newRow("repeated last line")
            << QList<QByteArray>{dumped(answerLine("你", "你")), dumped(answerLine("你好", "好")),
                                 dumped(answerLine("你好", "好"))}
            << qsizetype(0);
        const Json error{{"error", {{"code", 500}, {"message", "x"}}}};
        QTest::newRow("another kind of line in between")
            << QList<QByteArray>{dumped(answerLine("你", "你")), dumped(error),
                                 dumped(answerLine("你好", "好"))}
            << qsizetype(0);
        QTest::newRow("a line that is no JSON in between")
            << QList<QByteArray>{dumped(answerLine("你", "你")),
                                 "{\"data\":", dumped(answerLine("你好", "好"))}
            << qsizetype(0);
        // The second line lacks "model"; the third has it again and gains "usage", so a removal
        // and an addition both have to survive the log.
        Json lacking = answerLine("你好", "好");
        lacking["data"]["detail"].erase("model");
        Json added = answerLine("你好吗", "吗");
        added["data"]["detail"]["usage"] = {{"total_tokens", 3}};
        QTest::newRow("a member gone, then one more")
            << QList<QByteArray>{dumped(answerLine("你", "你")), dumped(lacking), dumped(added)}
            << qsizetype(0);
        // "choices" goes from one object to two, then to two numbers, then back to one object.
        Json twoChoices = answerLine("你好", "好");
        twoChoices["data"]["detail"]["choices"].push_back(Json{{"index", 1}});
        Json plainList = answerLine("你好吗", "吗");
        plainList["data"]["detail"]["choices"] = Json::array({1, 2});
        QTest::newRow("lists that change length or kind")
            << QList<QByteArray>{dumped(answerLine("你", "你")), dumped(twoChoices),
                                 dumped(plainList), dumped(answerLine("你好吗？", "？"))}
            << qsizetype(0);
    }
    void logTellsEachLineExactly() {
        QFETCH(QList<QByteArray>, lines);
        QFETCH(qsizetype, maxLoggedBytes);
        LogCapture capture;
        StreamLineLog log;
        // The last argument, false, makes a line that does not parse a discarded value instead of
        // an exception, so log() is given the broken line too.
        for (const QByteArray& line : lines)
            log.log(line, Json::parse(line.begin(), line.end(), nullptr, false));

        QStringList messages;
        qsizetype loggedBytes = 0;
        for (const LogCapture::Line& line : capture.lines()) {
            messages << line.message;
            loggedBytes += line.message.toUtf8().size();
        }
        const QList<Json> readBack = streamedLinesFromLog(messages);
        // The counts are compared first, as the loop indexes readBack by the position of the
        // original line.
        QCOMPARE(readBack.size(), lines.size());
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const Json original = Json::parse(lines[i].begin(), lines[i].end(), nullptr, false);
            if (original.is_discarded())
                QVERIFY(readBack[i].is_discarded());
            else
                QCOMPARE(unordered(readBack[i]), unordered(original));
        }
        if (maxLoggedBytes > 0)
            QVERIFY2(loggedBytes <= maxLoggedBytes,
                     qPrintable(QStringLiteral("%1 bytes logged").arg(loggedBytes)));
    }
};

QTEST_GUILESS_MAIN(StreamLineLogTest)
#include "tst_stream_line_log.moc"
