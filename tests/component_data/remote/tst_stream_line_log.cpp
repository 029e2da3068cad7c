#include "component_data/data_source/remote/requester.h"
#include "component_data/data_source/remote/stream_line_log.h"
#include "log_capture.h"

#include <QTest>

namespace {

const QString marker = QStringLiteral("获取到流数据: ");

Json record(const char* text) {
    return Json{{"data", {{"id", "a1"}, {"text", text}, {"detail", {{"model", "m"}}}}}};
}

} // namespace

class StreamLineLogTest : public QObject {
    Q_OBJECT

private slots:
    // Each line of a growing answer is logged with what it adds; a line that does not go on from
    // the one before (a new answer, a rewrite, no text) is logged whole.
    void logsWhatEachLineAdds_data() {
        QTest::addColumn<QList<Json>>("lines");
        QTest::addColumn<QStringList>("logged");
        const auto shown = [](const Json& j) { return QString::fromStdString(j.dump()); };
        const Json added2 =
            Json{{"data", {{"id", "a1"}, {"+text", "好"}, {"detail", {{"model", "m"}}}}}};
        const Json added3 =
            Json{{"data", {{"id", "a1"}, {"+text", "，世界"}, {"detail", {{"model", "m"}}}}}};
        const Json same =
            Json{{"data", {{"id", "a1"}, {"+text", ""}, {"detail", {{"model", "m"}}}}}};
        QTest::newRow("growing answer")
            << QList<Json>{record("你"), record("你好"), record("你好，世界")}
            << QStringList{shown(record("你")), shown(added2), shown(added3)};
        QTest::newRow("last line repeats the text")
            << QList<Json>{record("你"), record("你好"), record("你好")}
            << QStringList{shown(record("你")), shown(added2), shown(same)};
        QTest::newRow("rewritten text")
            << QList<Json>{record("你好"), record("您好")}
            << QStringList{shown(record("你好")), shown(record("您好"))};
        const Json error = Json{{"error", {{"code", 500}, {"message", "x"}}}};
        QTest::newRow("a line without text in between")
            << QList<Json>{record("你"), error, record("你好")}
            << QStringList{shown(record("你")), shown(error), shown(added2)};
    }
    void logsWhatEachLineAdds() {
        QFETCH(QList<Json>, lines);
        QFETCH(QStringList, logged);
        LogCapture capture;
        StreamLineLog log;
        for (const Json& line : lines)
            log.log(QByteArray::fromStdString(line.dump()), line);
        QStringList seen;
        for (const LogCapture::Line& line : capture.lines())
            if (const qsizetype at = line.message.indexOf(marker); at >= 0)
                seen << line.message.mid(at + marker.size());
        QCOMPARE(seen, logged);
    }
};

QTEST_GUILESS_MAIN(StreamLineLogTest)
#include "tst_stream_line_log.moc"
