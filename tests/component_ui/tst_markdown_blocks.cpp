#include "markdown_blocks_model.h"
#include "markdown_document.h"
#include "markdown_parser.h"
#include "markdown_safety.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

using Type = MarkdownBlockType::Type;

namespace {

// An answer with every kind of block the service sends.
const QString richAnswer =
    QStringLiteral("# 标题 Title\n\n"
                   "Some *prose* with `inline code`, a [link](https://example.com) and 中文字符。\n"
                   "A second line of the same paragraph.\n\n"
                   "- [ ] open task\n- [x] done task\n  continued\n\n"
                   "1. first\n2. second\n\n"
                   "> a quote\n> on two lines\n\n"
                   "| Name | Value |\n|------|------:|\n| a | 1 |\n| b | 22 |\n\n"
                   "```python\ndef f(x):\n    return x * 2  # double\n```\n\n"
                   "Text after code 😀 with emoji.\n\n"
                   "---\n\n"
                   "```\nno language\n```\n"
                   "Last paragraph.");

QList<Type> typesOf(const QList<MarkdownBlock>& blocks) {
    QList<Type> types;
    for (const MarkdownBlock& block : blocks)
        types.append(block.type);
    return types;
}

} // namespace

class MarkdownBlocksTest : public QObject {
    Q_OBJECT

private slots:
    void splitsIntoBlocks() {
        const QList<MarkdownBlock> blocks = parseMarkdownBlocks(richAnswer);
        const QList<Type> expected{Type::Heading, Type::Paragraph, Type::List,     Type::List,
                                   Type::Quote,   Type::Table,     Type::Code,     Type::Paragraph,
                                   Type::Rule,    Type::Code,      Type::Paragraph};
        QCOMPARE(typesOf(blocks), expected);
        QCOMPARE(blocks[0].level, 1);
        QVERIFY(blocks[2].text.contains(u"☐") && blocks[2].text.contains(u"☑"));
        QVERIFY(blocks[5].text.contains(u"<table"));
        QCOMPARE(blocks[6].language, QStringLiteral("python"));
        QCOMPARE(blocks[6].code, QStringLiteral("def f(x):\n    return x * 2  # double"));
        QVERIFY(blocks[6].closed);
        QCOMPARE(blocks[9].language, QString());
    }

    void plainAnswerIsOneParagraph() {
        const QList<MarkdownBlock> blocks = parseMarkdownBlocks(u"只是一句话, nothing else");
        QCOMPARE(blocks.size(), 1);
        QCOMPARE(blocks[0].type, Type::Paragraph);
        QCOMPARE(blocks[0].text, QStringLiteral("只是一句话, nothing else"));
    }

    void inlineCodeIsColoured() {
        const QString html = parseMarkdownBlocks(u"use `x`").first().text;
        QVERIFY2(html.contains(u"color:#a4b0fe") && html.contains(u"background-color"),
                 qPrintable(html));
    }

    void fenceClosure_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("closed");
        QTest::newRow("opener only") << "```js" << false;
        QTest::newRow("opener and newline") << "```js\n" << false;
        QTest::newRow("code, no closer") << "```js\nlet a = 1;\n" << false;
        QTest::newRow("partial closer") << "````\ncode\n```" << false;
        QTest::newRow("closer with info is code") << "```\ncode\n```js" << false;
        QTest::newRow("closed") << "```js\nlet a = 1;\n```" << true;
        QTest::newRow("closed by tildes") << "~~~\ncode\n~~~~\n" << true;
        QTest::newRow("indented code") << "    code" << true;
        QTest::newRow("closed, CRLF") << "```\r\ncode\r\n```\r\n" << true;
    }

    void fenceClosure() {
        QFETCH(QString, text);
        QFETCH(bool, closed);
        const QList<MarkdownBlock> blocks = parseMarkdownBlocks(text);
        QCOMPARE(blocks.size(), 1);
        QCOMPARE(blocks[0].type, Type::Code);
        QCOMPARE(blocks[0].closed, closed);
    }

    void unsafeContentStaysInert_data() {
        QTest::addColumn<QString>("markdown");
        QTest::addColumn<QString>("mustContain");
        QTest::addColumn<QString>("mustNotContain");
        QTest::newRow("inline html") << "a <b onclick=\"x()\">bold</b>"
                                     << "&lt;b onclick=&quot;x()&quot;&gt;bold&lt;/b&gt;"
                                     << "<b";
        QTest::newRow("html block") << "<div>\n<script>alert(1)</script>\n</div>"
                                    << "&lt;script&gt;alert(1)&lt;/script&gt;"
                                    << "<script";
        QTest::newRow("script link") << "[x](javascript:alert(1))"
                                     << "x"
                                     << "<a";
        QTest::newRow("file link") << "[x](file:///etc/passwd)"
                                   << "x"
                                   << "<a";
        QTest::newRow("web link") << "[x](https://a.example/p)"
                                  << "href=\"https://a.example/p\">x</a>"
                                  << "<img";
        QTest::newRow("own scheme link") << "[x](mirelo:///core/chat)"
                                         << "href=\"mirelo:///core/chat\">"
                                         << "<img";
        QTest::newRow("local image") << "![alt text](file:///tmp/a.png)"
                                     << "alt text"
                                     << "<img";
        QTest::newRow("data image") << "![pic](data:image/png;base64,AAAA)"
                                    << "pic"
                                    << "<img";
        QTest::newRow("web image") << "![pic](https://a.example/a.png)"
                                   << "<img src=\"https://a.example/a.png\""
                                   << "<a ";
    }

    void unsafeContentStaysInert() {
        QFETCH(QString, markdown);
        QFETCH(QString, mustContain);
        QFETCH(QString, mustNotContain);
        const QList<MarkdownBlock> blocks = parseMarkdownBlocks(markdown);
        QCOMPARE(blocks.size(), 1);
        QVERIFY2(blocks[0].text.contains(mustContain), qPrintable(blocks[0].text));
        QVERIFY2(!blocks[0].text.contains(mustNotContain), qPrintable(blocks[0].text));
    }

    void openableLinks_data() {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("openable");
        QTest::newRow("https") << "https://example.com/a?b=1" << true;
        QTest::newRow("http upper case") << "HTTP://example.com" << true;
        QTest::newRow("own route") << "mirelo:///user/settings" << true;
        QTest::newRow("own scheme, host form") << "mirelo://evil/x" << false;
        QTest::newRow("script") << "javascript:alert(1)" << false;
        QTest::newRow("file") << "file:///etc/passwd" << false;
        QTest::newRow("no host") << "https:///path" << false;
        QTest::newRow("relative") << "/core/chat" << false;
    }

    void openableLinks() {
        QFETCH(QString, url);
        QFETCH(bool, openable);
        QCOMPARE(isOpenableLink(url), openable);
    }

    // Cut points where a streamed answer may stop; the text before the cut is rendered first,
    // then the whole text.
    void incrementalEqualsFull_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("cutAfter");
        QTest::newRow("inside a paragraph") << richAnswer << "Some *pro";
        QTest::newRow("inside emphasis marker") << richAnswer << "Some *";
        QTest::newRow("inside a list") << richAnswer << "- [ ] open ta";
        QTest::newRow("between list items") << richAnswer << "1. first\n";
        QTest::newRow("inside a table row") << richAnswer << "| a | 1 |\n| b |";
        QTest::newRow("table delimiter row") << richAnswer << "|------|--";
        QTest::newRow("table header only") << richAnswer << "| Name | Value |\n";
        QTest::newRow("inside a code fence") << richAnswer << "```pyt";
        QTest::newRow("inside code") << richAnswer << "return x * ";
        QTest::newRow("inside a closing fence") << richAnswer << "# double\n``";
        QTest::newRow("inside a rule") << richAnswer << "\n\n--";
        QTest::newRow("inside a multi-byte character") << richAnswer << "中文";
        QTest::newRow("between surrogates") << richAnswer << "<half of 😀>";
        QTest::newRow("setext underline") << "Title\n---\n\ntext"
                                          << "Title\n-";
        QTest::newRow("lazy quote continuation") << "> quote\nlazy line\n\nend"
                                                 << "> quote\n";
        QTest::newRow("list becomes loose") << "- a\n\n- b\n"
                                            << "- a\n\n";
        QTest::newRow("paragraph becomes table") << "a | b\n--|--\n1 | 2"
                                                 << "a | b\n";
        QTest::newRow("reference defined later") << "See [docs][d].\n\n[d]: https://example.com\n"
                                                 << "See [docs][d].\n\n[d";
    }

    void incrementalEqualsFull() {
        QFETCH(QString, text);
        QFETCH(QString, cutAfter);
        QString prefix;
        if (cutAfter.startsWith(u"<half")) {
            // A cut between the two UTF-16 halves of a character outside the basic plane.
            const qsizetype at = text.indexOf(u"😀");
            QVERIFY(at > 0);
            prefix = text.left(at + 1);
        } else {
            const qsizetype at = text.indexOf(cutAfter);
            QVERIFY2(at >= 0, qPrintable(cutAfter));
            prefix = text.left(at + cutAfter.size());
        }
        MarkdownDocument document;
        document.setText(prefix);
        QCOMPARE(document.blocks(), parseMarkdownBlocks(prefix));
        document.setText(text);
        QCOMPARE(document.blocks(), parseMarkdownBlocks(text));

        MarkdownBlocksModel model;
        QAbstractItemModelTester tester(&model,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.setMarkdown(prefix);
        model.setMarkdown(text);
        QCOMPARE(model.rowCount(), document.blocks().size());
        for (int row = 0; row < model.rowCount(); ++row)
            QCOMPARE(model.block(row), document.blocks()[row]);
    }

    // A multi-byte character cut in its UTF-8 form arrives as a replacement character, so
    // the full text does not extend it and is rendered afresh.
    void brokenUtf8CutRendersAfresh() {
        const QByteArray utf8 = richAnswer.toUtf8();
        const qsizetype at = utf8.indexOf("中") + 1;
        MarkdownDocument document;
        document.setText(QString::fromUtf8(utf8.left(at)));
        const MarkdownDocument::Update update = document.setText(richAnswer);
        QVERIFY(update.afresh);
        QCOMPARE(document.blocks(), parseMarkdownBlocks(richAnswer));
    }

    void everyPrefixEqualsFull_data() {
        QTest::addColumn<QString>("answer");
        QTest::newRow("rich answer") << richAnswer;
        QTest::newRow("blocks without blank lines between")
            << QStringLiteral("Intro line\n| a | b |\n|---|---|\n| 1 | 2 |\nafter table\n"
                              "Title\n===\ntext\n```sh\nls -l\n```\n> quote\nlazy\n- item\n"
                              "***\n<div>\nraw\n</div>\n    indented code\nend");
        QTest::newRow("nested containers")
            << QStringLiteral("1. step one\n\n   ```js\n   let a = 1;\n   ```\n\n"
                              "2. step two\n   > quoted `code` in item\n   > - nested\n\n"
                              "   continued item\n\n- [ ] todo\n\n      indented in item\n"
                              "outside");
    }

    // Streams an answer one character at a time and one line at a time, as the service does.
    void everyPrefixEqualsFull() {
        QFETCH(QString, answer);
        const QString& richAnswer = answer;
        MarkdownDocument byCharacter;
        for (qsizetype end = 1; end <= richAnswer.size(); ++end) {
            const QString prefix = richAnswer.left(end);
            byCharacter.setText(prefix);
            if (byCharacter.blocks() != parseMarkdownBlocks(prefix))
                QFAIL(qPrintable(QStringLiteral("differs after: ") + prefix));
        }
        MarkdownDocument byLine;
        int afresh = 0;
        for (qsizetype end = 0; (end = richAnswer.indexOf(u'\n', end + 1)) > 0;) {
            afresh += byLine.setText(richAnswer.left(end)).afresh;
            QCOMPARE(byLine.blocks(), parseMarkdownBlocks(richAnswer.left(end)));
        }
        QCOMPARE(afresh, 1); // only the first line
    }

    void extensionReparsesOnlyTheTail() {
        MarkdownDocument document;
        document.setText(QStringLiteral("# A\n\npara one\n\npara two"));
        const MarkdownDocument::Update update =
            document.setText(QStringLiteral("# A\n\npara one\n\npara two grows"));
        QVERIFY(!update.afresh);
        QCOMPARE(update.firstReparsed, 2);
    }

    void restartedAnswerRendersAfresh() {
        MarkdownDocument document;
        document.setText(QStringLiteral("# Old\n\nold answer"));
        const MarkdownDocument::Update update =
            document.setText(QStringLiteral("New answer\n\n- x"));
        QVERIFY(update.afresh);
        QCOMPARE(document.blocks(), parseMarkdownBlocks(u"New answer\n\n- x"));
    }

    // While an answer streams, only its last rows change; a closed code block is rendered
    // (and highlighted) when it closes and never touched again.
    void modelTouchesOnlyTheGrowingEnd() {
        MarkdownBlocksModel model;
        QAbstractItemModelTester tester(&model,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        const QString head = QStringLiteral("Intro.\n\n```go\nfunc main() {}\n");
        model.setMarkdown(head);
        QCOMPARE(model.rowCount(), 2);
        QVERIFY(!model.data(model.index(1), MarkdownBlocksModel::ClosedRole).toBool());
        QVERIFY(
            model.data(model.index(1), MarkdownBlocksModel::HighlightedRole).toString().isEmpty());

        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        model.setMarkdown(head + QStringLiteral("```\n"));
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed[0][0].value<QModelIndex>().row(), 1);
        const QString highlighted =
            model.data(model.index(1), MarkdownBlocksModel::HighlightedRole).toString();
        QVERIFY(highlighted.contains(u"<span style=\"color:"));

        changed.clear();
        QString text = head + QStringLiteral("```\n\nAfter");
        model.setMarkdown(text);
        for (const char* piece : {" the", " code", " block.", "\n\nNext."}) {
            text += QLatin1String(piece);
            model.setMarkdown(text);
        }
        QCOMPARE(model.rowCount(), 4);
        for (const QList<QVariant>& signal : changed)
            QVERIFY(signal[0].value<QModelIndex>().row() >= 2);
    }

    void codeWithoutLanguageIsHighlightedWithDefault() {
        MarkdownBlocksModel model;
        model.setMarkdown(QStringLiteral("```\nname = \"value\" # note\n```"));
        QCOMPARE(model.rowCount(), 1);
        QCOMPARE(model.data(model.index(0), MarkdownBlocksModel::BlockTypeRole).toInt(),
                 int(Type::Code));
        const QString html =
            model.data(model.index(0), MarkdownBlocksModel::HighlightedRole).toString();
        QVERIFY2(html.contains(u"&quot;value&quot;</span>"), qPrintable(html));
    }
};

QTEST_GUILESS_MAIN(MarkdownBlocksTest)
#include "tst_markdown_blocks.moc"
