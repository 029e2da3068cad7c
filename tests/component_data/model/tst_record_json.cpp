// Reading and writing of every record: round trips through the writer form, the shared reading
// rules, and the failures for values of the wrong type. The rows live in tests/fixtures/model.
#include "record_kinds.h"

#include "component_data/model/chat/message_result_do.h"
#include "framework/failure.h"

#include <QTest>

using record_kinds::fixture;
using record_kinds::Json;

namespace {

// Data columns carry JSON as compact text, and parse() turns it back in the test. Key order
// survives both ways, because Json keeps keys in the order they came.
QByteArray text(const Json& json) {
    return QByteArray::fromStdString(json.dump());
}
Json parse(const QByteArray& text) {
    return Json::parse(text.toStdString());
}

} // namespace

// Most cases here send text from a data row through record_kinds::rewrite and compare the result
// or the failure. The last one works on a message list directly, since it has to look into the
// records that were read.
class RecordJsonTest : public QObject {
    Q_OBJECT

private slots:
    // A record in the writer's form (every field in order, absent as null) is written back
    // exactly as it was read.
    void roundTrip_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QByteArray>("sample");
        // Needs a variable of its own: items() refers to the value without owning it, and before
        // C++23 a temporary would be destroyed before the loop starts.
        const Json samples = fixture("records.json");
        // The key is both the row's name and the kind to look up, so a kind has one sample.
        for (const auto& [kind, sample] : samples.items())
            QTest::newRow(kind.c_str()) << QString::fromStdString(kind) << text(sample);
    }
    void roundTrip() {
        QFETCH(QString, kind);
        QFETCH(QByteArray, sample);
        // Both sides go through the same parser and writer, so the sample's spacing does not
        // matter, but a changed field order does.
        QCOMPARE(record_kinds::rewrite(kind, parse(sample)).dump(2), parse(sample).dump(2));
    }

    void readingRules_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QByteArray>("written");
        // An entry holds the row's name, the kind, the input and the form expected back. at()
        // throws when one of these keys is missing.
        for (const auto& row : fixture("reading_rules.json"))
            QTest::newRow(row.at("row").get<std::string>().c_str())
                << QString::fromStdString(row.at("kind")) << text(row.at("input"))
                << text(row.at("written"));
    }
    void readingRules() {
        QFETCH(QString, kind);
        QFETCH(QByteArray, input);
        QFETCH(QByteArray, written);
        // Unlike in roundTrip(), the input may differ from what is written, so the expected form
        // comes from its own column.
        QCOMPARE(record_kinds::rewrite(kind, parse(input)).dump(2), parse(written).dump(2));
    }

    void wrongTypes_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QString>("message");
        for (const auto& row : fixture("wrong_types.json"))
            QTest::newRow(row.at("row").get<std::string>().c_str())
                << QString::fromStdString(row.at("kind")) << text(row.at("input"))
                << QString::fromStdString(row.at("message"));
    }
    void wrongTypes() {
        QFETCH(QString, kind);
        QFETCH(QByteArray, input);
        QFETCH(QString, message);
        try {
            // Reading should throw, so the returned JSON is dropped. A different exception type is
            // not caught below and fails the test.
            record_kinds::rewrite(kind, parse(input));
            QFAIL("the record was read");
        } catch (const FormatFailure& failure) {
            // The whole message is compared, so a change in its wording needs a change in the
            // fixture.
            QCOMPARE(failure.text(), message);
        }
    }

    void listFormOfNonList_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QByteArray>("stored");
        QTest::newRow("messages as an object") << "MessageResultDO list" << QByteArray("{}");
        QTest::newRow("messages as null") << "MessageResultDO list" << QByteArray("null");
        // The value is a JSON string whose characters happen to be brackets. It must not be parsed
        // a second time into a list.
        QTest::newRow("assistants as a text") << "PromptDO list" << QByteArray("\"[]\"");
        QTest::newRow("suggestions as a number") << "PresetMessageDO list" << QByteArray("3");
        QTest::newRow("templates as an object")
            << "CreationTemplateDO list" << QByteArray("{\"id\": 1}");
    }
    void listFormOfNonList() {
        QFETCH(QString, kind);
        QFETCH(QByteArray, stored);
        // A stored value that is not an array reads as an empty list instead of throwing, unlike
        // the wrong types within a record above.
        QCOMPARE(record_kinds::rewrite(kind, parse(stored)).dump(), "[]");
    }

    // A stored message list gives every question back the attachment it was sent with.
    void messageListKeepsAttachments() {
        PromptAttachmentDO both;
        both.code = CodeBlock{CodeLanguage::go, QStringLiteral("fmt.Println(1)")};
        // No such file is created here: the path alone has to survive, including its non-ASCII
        // characters.
        both.file = QFileInfo(QStringLiteral("/tmp/资料.txt"));
        PromptAttachmentDO codeOnly;
        codeOnly.code = CodeBlock{std::nullopt, QStringLiteral("x = 1")};
        MessageResultDO answer;
        answer.id = QStringLiteral("answer-1");
        const QList<MessageResultDO> list = {
            answer,
            MessageResultDO::fromMe(QStringLiteral("q2"), both),
            MessageResultDO::fromMe(QStringLiteral("q1"), codeOnly),
            MessageResultDO::fromMe(QStringLiteral("q0"), PromptAttachmentDO()),
        };

        // Passing through text makes the test cover what a store would keep, not just the JSON
        // value in memory.
        const std::string stored = MessageResultDO::toJsonList(list).dump();
        const QList<MessageResultDO> read = MessageResultDO::fromJsonList(Json::parse(stored));

        // Comes first because the checks below index into the list; a failed comparison leaves the
        // test.
        QCOMPARE(read.size(), list.size());
        for (qsizetype i = 0; i < list.size(); ++i)
            QCOMPARE(read[i].id, list[i].id);
        QCOMPARE(read[1].attachment().toString(),
                 QStringLiteral("PromptAttachmentDO(code: CodeBlock(language: go, code: "
                                "fmt.Println(1)), file: /tmp/资料.txt)"));
        QCOMPARE(read[2].attachment().toString(),
                 QStringLiteral("PromptAttachmentDO(code: CodeBlock(language: null, code: x = 1), "
                                "file: null)"));
        // A question sent with an empty attachment and an answer that never had one both read back
        // as empty, not as a failure.
        QVERIFY(read[3].attachment().isEmpty());
        QVERIFY(read[0].attachment().isEmpty());
    }
};

QTEST_GUILESS_MAIN(RecordJsonTest)
#include "tst_record_json.moc"
