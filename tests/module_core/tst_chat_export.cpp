/*
 * Checks chat export from messages built in memory to bytes and files: Markdown must contain or
 * omit given fragments, and JSON must read back to the same records. It also checks that a failed
 * file write leaves no trace, and how a tall picture is cut into page bands. The helpers build
 * messages with fixed times, chatOf wraps them in a session, and each test slot takes its rows
 * from the _data slot of the same name. Message lists run oldest first here, while those handed to
 * message_versions run newest first.
 */
#include "component_data/model/chat/message_result_do.h"
#include "component_data/model/chat/message_versions.h"
#include "component_data/model/chat/session_do.h"
#include "framework/failure.h"
#include "module_core/share/atomic_file.h"
#include "module_core/share/chat_export.h"
#include "module_core/share/snapshot_pages.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// 2026-03-01 09:30 UTC and a minute after, in milliseconds.
constexpr qint64 asked = 1772357400000;
// A whole number of seconds (1772357460000 ms), so answerOf can divide it by 1000 and lose
// nothing.
constexpr qint64 answered = asked + 60 * 1000;

// Formats in the machine's own time zone, so the expected stamps hold wherever the tests run
// instead of being tied to UTC.
QString localStamp(qint64 ms) {
    return QDateTime::fromMSecsSinceEpoch(ms).toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}

// The creation time is overwritten with a fixed one, so the expected headings can be worked out
// beforehand. It relies on fromMe filling in the detail, which is dereferenced without a check.
MessageResultDO questionOf(const QString& text, const PromptAttachmentDO& attachment = {}) {
    MessageResultDO q = MessageResultDO::fromMe(text, attachment);
    q.detail->created = asked;
    return q;
}

MessageResultDO answerOf(const QString& id, const QString& text) {
    MessageResultDO a;
    a.id = id;
    a.role = QStringLiteral("assistant");
    a.text = text;
    GptDetailDO detail;
    // Questions carry milliseconds and answers seconds, here 1772357460. The Markdown rows expect
    // localStamp(answered) in the answer's heading, so the export has to bring both units to the
    // same scale.
    detail.created = answered / 1000; // the service sends seconds
    detail.model = QStringLiteral("demo");
    GptChoicesDO done;
    done.finishReason = QStringLiteral("stop");
    detail.choices = QList<GptChoicesDO>{done};
    detail.usage = nlohmann::ordered_json{{"total_tokens", 42}};
    a.detail = detail;
    return a;
}

ExportedChat chatOf(QList<MessageResultDO> messages) {
    SessionDO session =
        SessionDO::newSession({.sessionId = 7, .title = QStringLiteral("周末计划")});
    session.updateAt = answered;
    return {.session = session, .messages = std::move(messages)};
}

// Both parts are chosen to need care: the space in the folder name must become %20 in a link, and
// the three backticks inside the code would close an ordinary three-backtick fence too early.
PromptAttachmentDO fileAndCode() {
    PromptAttachmentDO attachment;
    attachment.file = QFileInfo(QStringLiteral("/tmp/notes folder/plan.txt"));
    attachment.code = CodeBlock{.language = CodeLanguage::python,
                                .code = QStringLiteral("fence = '```'\nprint(fence)")};
    return attachment;
}

const QString codeAnswer = QStringLiteral(
    "可以这样写:\n\n```python\nfor day in ['六', '日']:\n    print(day)\n```\n\n> 注意缩进\n\n"
    "1. 第一步\n2. 第二步");

// Compared as text, so a failure shows both sides.
QString textOf(const nlohmann::ordered_json& json) {
    return QString::fromStdString(json.dump());
}

// Oldest first: a question edited once (its first version and first answer kept), answered by an
// answer asked again once.
QList<MessageResultDO> withVersions() {
    const MessageResultDO oldQuestion = questionOf(QStringLiteral("旧的问题"));
    const MessageResultDO oldAnswer = answerOf("a1", QStringLiteral("旧问题的回答"));
    // The list of what is replaced goes newest first: the old answer, then the old question it
    // followed. Both travel inside the new question, so the returned list holds two messages while
    // four texts can be reached besides the new question's own.
    const MessageResultDO question = message_versions::withNewVersion(
        {oldAnswer, oldQuestion}, questionOf(QStringLiteral("改过的问题")));
    const MessageResultDO answer =
        message_versions::withNewVersion({answerOf("a2", QStringLiteral("第一次的回答"))},
                                         answerOf("a3", QStringLiteral("再问一次的回答")));
    return {question, answer};
}

} // namespace

using Texts = QStringList;

class ChatExportTest : public QObject {
    Q_OBJECT

private slots:
    // Messages are given oldest first. The present fragments must all occur in the Markdown and
    // the absent ones must not; the column names have to match the names that the test fetches.
    void markdownKeepsWhatWasWritten_data() {
        QTest::addColumn<QList<MessageResultDO>>("messages");
        QTest::addColumn<Texts>("present");
        QTest::addColumn<Texts>("absent");

        QTest::newRow("title, times and count")
            << QList{questionOf(QStringLiteral("去哪儿?")), answerOf("a1", QStringLiteral("公园"))}
            << Texts{QStringLiteral("# 周末计划\n"),
                     QStringLiteral("- 开始: ") + localStamp(asked) + u'\n',
                     QStringLiteral("- 最后一条: ") + localStamp(answered) + u'\n',
                     QStringLiteral("- 消息: 2 条\n"),
                     QStringLiteral("## 提问 · ") + localStamp(asked) +
                         QStringLiteral("\n\n> 去哪儿?\n"),
                     QStringLiteral("## 回答 · ") + localStamp(answered) +
                         QStringLiteral("\n\n公园\n")}
            << Texts{QStringLiteral("附件")};
        // The answer is the Markdown the service wrote, byte for byte: fences, quotes, lists.
        QTest::newRow("answer with a code fence and a quote")
            << QList{questionOf(QStringLiteral("怎么循环?")), answerOf("a1", codeAnswer)}
            << Texts{QStringLiteral("\n\n") + codeAnswer + u'\n'} << Texts{};
        // Every line of a question is quoted, its own quote marks and blank lines too.
        QTest::newRow("question of several lines")
            << QList{questionOf(QStringLiteral("第一行\n\n> 他说的话\n第三行"))}
            << Texts{QStringLiteral("> 第一行\n>\n> > 他说的话\n> 第三行\n")} << Texts{};
        // The file is named and linked; the code gets a fence longer than the backticks in it.
        QTest::newRow("question with a file and code")
            << QList{questionOf(QStringLiteral("看看这个"), fileAndCode())}
            << Texts{QStringLiteral("- 文件: [plan.txt](file:///tmp/notes%20folder/plan.txt)\n"),
                     QStringLiteral(
                         "- 代码 (python):\n\n````python\nfence = '```'\nprint(fence)\n````\n")}
            << Texts{};
        QList<MessageResultDO> stopped{questionOf(QStringLiteral("讲个故事")),
                                       answerOf("a1", QStringLiteral("从前"))};
        // Dropping the choices removes the "stop" finish reason that answerOf sets. The answer is
        // then unfinished, and the early end explains why; the export must show that reason after
        // the text.
        stopped[1].detail->choices.reset();
        stopped[1].setEarlyEnd(MessageResultDO::EarlyEnd::stopped, QStringLiteral("已停止生成"));
        QTest::newRow("answer stopped early")
            << stopped << Texts{QStringLiteral("从前\n\n*(回答已停止: 已停止生成)*\n")} << Texts{};
        // For reading: the conversation shown, none of the other versions.
        QTest::newRow("versions: the one shown")
            << withVersions()
            << Texts{QStringLiteral("> 改过的问题\n"), QStringLiteral("再问一次的回答"),
                     QStringLiteral("- 消息: 2 条\n")}
            << Texts{QStringLiteral("旧的问题"), QStringLiteral("旧问题的回答"),
                     QStringLiteral("第一次的回答")};
    }
    void markdownKeepsWhatWasWritten() {
        QFETCH(QList<MessageResultDO>, messages);
        QFETCH(Texts, present);
        QFETCH(Texts, absent);
        const QString markdown =
            QString::fromUtf8(exportChat(chatOf(messages), ExportFormat::markdown));
        // Each fragment is looked for on its own, so the order of fragments is not checked. On a
        // failure the whole Markdown is printed, as the missing fragment alone would not show what
        // was written instead.
        for (const QString& text : present)
            QVERIFY2(markdown.contains(text), qPrintable(markdown));
        for (const QString& text : absent)
            QVERIFY2(!markdown.contains(text), qPrintable(markdown));
    }

    // Export, parse, and the same records come back, every field, in the same order.
    void jsonRoundTrips_data() {
        QTest::addColumn<QList<MessageResultDO>>("messages");
        // The last answer holds quotation marks, a backslash and the control character U+0001,
        // which JSON must escape to bring back unchanged.
        QList<MessageResultDO> rich{questionOf(QStringLiteral("看看这个"), fileAndCode()),
                                    answerOf("a1", codeAnswer), questionOf(QStringLiteral("再来")),
                                    answerOf("a2", QStringLiteral("好的 \"引号\" \\ 和 \u0001"))};
        rich[3].setEarlyEnd(MessageResultDO::EarlyEnd::interrupted, QStringLiteral("网络错误"));
        QTest::newRow("questions, answers, attachment, early end") << rich;
        QTest::newRow("no messages") << QList<MessageResultDO>{};
        QTest::newRow("every version of a question and of an answer") << withVersions();
    }
    void jsonRoundTrips() {
        QFETCH(QList<MessageResultDO>, messages);
        const ExportedChat chat = chatOf(messages);
        // The chat passes through real bytes, not just through the JSON objects. Comparing
        // toJson() of both sides afterwards covers the fields that toJson() writes.
        const ExportedChat back = readExportedJson(exportChat(chat, ExportFormat::json));
        QCOMPARE(textOf(back.session.toJson()), textOf(chat.session.toJson()));
        // The sizes are compared before the loop because a failed QCOMPARE leaves the test;
        // otherwise the loop could index past the end of the list read back.
        QCOMPARE(back.messages.size(), chat.messages.size());
        for (qsizetype i = 0; i < chat.messages.size(); ++i)
            QCOMPARE(textOf(back.messages[i].toJson()), textOf(chat.messages[i].toJson()));
        // A question's versions read back walk to the old one with what followed it.
        if (!back.messages.isEmpty() && message_versions::placeOf(back.messages[0]).count > 1) {
            // The two messages are swapped because walked() takes them newest first. A step of -1
            // goes from version 2 to version 1 of the question, and the answer that followed it
            // then comes back too, in place of the newer one.
            QStringList walkedTo;
            for (const MessageResultDO& m :
                 message_versions::walked({back.messages[1], back.messages[0]}, -1))
                walkedTo << m.text.value_or(QString());
            // The extra parentheses keep the preprocessor from splitting the braced list at its
            // comma into a further macro argument.
            QCOMPARE(walkedTo, (QStringList{"旧问题的回答", "旧的问题"}));
        }
    }

    // Bytes that are valid JSON but have the wrong shape must be refused just like bytes that do
    // not parse at all.
    void readingRefusesOtherFiles_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("not JSON") << QByteArray("# 周末计划\n");
        QTest::newRow("a list") << QByteArray("[]");
        QTest::newRow("another format") << QByteArray(R"({"format":"other","version":1})");
        QTest::newRow("version as text")
            << QByteArray(R"({"format":"mirelo-chat","version":"1","session":{},"messages":[]})");
        QTest::newRow("no messages")
            << QByteArray(R"({"format":"mirelo-chat","version":1,"session":{}})");
    }
    void readingRefusesOtherFiles() {
        QFETCH(QByteArray, bytes);
        // Only a TextFailure passes. An exception of the JSON library that got through the reader
        // would fail the row, so the reader has to turn such errors into its own.
        QVERIFY_THROWS_EXCEPTION(TextFailure, readExportedJson(bytes));
    }

    // Names match exactly, case included: "md" is known and "MD" is not. The test checks only
    // whether a format is found, not which one.
    void formatsByName_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("known");
        QTest::newRow("md") << QStringLiteral("md") << true;
        QTest::newRow("json") << QStringLiteral("json") << true;
        QTest::newRow("upper case") << QStringLiteral("MD") << false;
        QTest::newRow("html") << QStringLiteral("html") << false;
    }
    void formatsByName() {
        QFETCH(QString, name);
        QFETCH(bool, known);
        QCOMPARE(exportFormatNamed(name).has_value(), known);
    }

    // A failed write leaves the folder as it was (no half file, no temporary file) and says
    // where and why; a good one replaces the file whole.
    void fileIsWrittenWholeOrNotAtAll_data() {
        QTest::addColumn<QString>("target"); // under the temporary folder
        QTest::addColumn<bool>("written");
        QTest::newRow("new file") << QStringLiteral("chat.md") << true;
        QTest::newRow("over an older file") << QStringLiteral("old.md") << true;
        QTest::newRow("folder missing") << QStringLiteral("missing/chat.md") << false;
        // The parent of this target is the regular file old.md, so nothing can be created below
        // it, and old.md itself must survive the attempt.
        QTest::newRow("inside a file") << QStringLiteral("old.md/chat.md") << false;
        // The rename at the end fails: a folder stands where the file would go.
        QTest::newRow("a folder in the way") << QStringLiteral("folder") << false;
    }
    void fileIsWrittenWholeOrNotAtAll() {
        QFETCH(QString, target);
        QFETCH(bool, written);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder")));
        QFile old(dir.filePath(QStringLiteral("old.md")));
        QVERIFY(old.open(QIODevice::WriteOnly) && old.write("older") == 5);
        old.close();
        // Taken before the write and with hidden entries included, so a leftover temporary file
        // shows up even if its name starts with a dot.
        const QStringList before =
            QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        // Each line is 15 bytes in UTF-8 (three Chinese bytes for each of four characters, plus "#
        // " and the newline), which makes 15000 bytes in all.
        const QByteArray bytes = QByteArray("# 周末计划\n").repeated(1000);
        const QString path = dir.filePath(target);

        QString failure;
        try {
            writeFileAtomically(path, bytes);
        } catch (const TextFailure& error) {
            // An empty text stands for success below, so a failure must also carry a message to
            // count as one.
            failure = error.text();
        }
        QCOMPARE(failure.isEmpty(), written);
        if (written) {
            QFile out(path);
            QVERIFY(out.open(QIODevice::ReadOnly));
            QCOMPARE(out.readAll(), bytes);
        } else {
            QVERIFY2(failure.contains(path), qPrintable(failure));
            QCOMPARE(
                QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                before);
            QVERIFY(old.open(QIODevice::ReadOnly));
            QCOMPARE(old.readAll(), QByteArray("older"));
            // The listing above names only the entries directly in the temporary folder, so what
            // might have landed inside "folder" needs its own look.
            QVERIFY(QDir(dir.filePath(QStringLiteral("folder"))).isEmpty());
        }
    }

    // Pages end between messages where they can, between lines inside a message taller than a
    // page, and at the limit only where nothing else fits.
    void tallPicturesSplitIntoPages_data() {
        QTest::addColumn<double>("total");
        QTest::addColumn<QList<double>>("messageBounds");
        QTest::addColumn<QList<double>>("lineBounds");
        QTest::addColumn<QList<double>>("pageTops");

        QTest::newRow("fits on one page")
            << 900.0 << QList<double>{0, 300, 900} << QList<double>{} << QList<double>{0};
        // The bounds are unsorted on purpose of the row: order must not matter. With a limit of
        // 1000 the first page ends at 600, the last message bound within reach, although a line
        // bound lies at 950. The pages are 600, 600, 600 and 700 high.
        QTest::newRow("messages kept whole")
            << 2500.0 << QList<double>{1800, 0, 600, 1200, 2500} << QList<double>{450, 950}
            << QList<double>{0, 600, 1200, 1800};
        // Gives 100, 130 and so on up to 2590. The last line bound within 1000 is 1000 itself (30
        // steps), and the last within 2000 is 1990 (63 steps), which are the page tops expected
        // below.
        QList<double> lines;
        for (double y = 100; y <= 2600; y += 30)
            lines << y;
        // The question before it shares the first page with the answer's first lines.
        QTest::newRow("a tall answer cut between lines")
            << 2600.0 << QList<double>{0, 100, 2600} << lines << QList<double>{0, 1000, 1990};
        // The third page starts at 1990 and could reach 2990, but it stops at the message bound
        // 2600, so the short answer gets a page of its own, 900 high.
        QTest::newRow("a short answer after a tall one starts a page")
            << 3500.0 << QList<double>{0, 100, 2600, 3500} << lines
            << QList<double>{0, 1000, 1990, 2600};
        QTest::newRow("nothing to cut at")
            << 2500.0 << QList<double>{} << QList<double>{} << QList<double>{0, 1000, 2000};
    }
    void tallPicturesSplitIntoPages() {
        QFETCH(double, total);
        QFETCH(QList<double>, messageBounds);
        QFETCH(QList<double>, lineBounds);
        QFETCH(QList<double>, pageTops);
        constexpr double limit = 1000;
        const QList<PageBand> pages = splitIntoPages(total, messageBounds, lineBounds, limit);
        QList<double> tops;
        double reached = 0;
        // The bands must join without gap or overlap: each starts where the one before ended, has
        // some height within the limit, and the last ends at the total.
        for (const PageBand& page : pages) {
            tops << page.top;
            QCOMPARE(page.top, reached);
            QVERIFY(page.height > 0 && page.height <= limit);
            reached = page.top + page.height;
        }
        QCOMPARE(reached, total);
        QCOMPARE(tops, pageTops);
    }
};

// No window system is needed, since the page splitting is tested on plain numbers and not on
// rendered pictures.
QTEST_GUILESS_MAIN(ChatExportTest)
#include "tst_chat_export.moc"
