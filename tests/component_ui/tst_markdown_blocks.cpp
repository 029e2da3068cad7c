/*
 * Checks the way from Markdown text to blocks, to model rows and to plain text.
 * parseMarkdownBlocks() parses a text whole and is the reference. MarkdownDocument and
 * MarkdownBlocksModel take one text after another through setText() and setMarkdown() and may keep
 * blocks from the text before, so the tests hold their blocks against a whole parse of the same
 * text. An Update tells what was parsed again: `afresh` when nothing was kept, otherwise
 * firstReparsed, the index of the first new block. Other tests cover links, raw HTML, wide table
 * rows, plain text and copied selections.
 */
#include "markdown_blocks_model.h"
#include "markdown_document.h"
#include "markdown_parser.h"
#include "markdown_safety.h"
#include "markdown_selection.h"
#include "markdown_table_bound.h"

#include <QAbstractItemModelTester>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <limits>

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

// Ends an answer in the chat while it is still being written.
const QString cursor = QStringLiteral("\u258C");

// Reduces blocks to their types, so a wrong split shows up as a difference between two short lists
// before single blocks are indexed.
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
        // The task list and the numbered list are two List blocks, since the kind of list changes
        // between them. The indexes used below follow this order: 2 is the task list, 5 the table,
        // 6 the Python code and 9 the code without a language.
        const QList<Type> expected{Type::Heading, Type::Paragraph, Type::List,     Type::List,
                                   Type::Quote,   Type::Table,     Type::Code,     Type::Paragraph,
                                   Type::Rule,    Type::Code,      Type::Paragraph};
        QCOMPARE(typesOf(blocks), expected);
        QCOMPARE(blocks[0].level, 1);
        QVERIFY(blocks[2].text.contains(u"☐") && blocks[2].text.contains(u"☑"));
        QVERIFY(blocks[5].text.contains(u"<table"));
        QCOMPARE(blocks[6].language, QStringLiteral("python"));
        // The code stands without its fences and without the line break before the closing one.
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
        // A fence is closed by at least as many marks as opened it, so three backticks inside a
        // fence of four are code.
        QTest::newRow("partial closer") << "````\ncode\n```" << false;
        // A closing fence carries no language, so the last line is still code and the block stays
        // open.
        QTest::newRow("closer with info is code") << "```\ncode\n```js" << false;
        QTest::newRow("closed") << "```js\nlet a = 1;\n```" << true;
        QTest::newRow("closed by tildes") << "~~~\ncode\n~~~~\n" << true;
        // Indented code has no fence to wait for and counts as closed.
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
        // Raw HTML comes out as the text it was written as, with its angle brackets and quotes
        // escaped.
        QTest::newRow("inline html") << "a <b onclick=\"x()\">bold</b>"
                                     << "&lt;b onclick=&quot;x()&quot;&gt;bold&lt;/b&gt;"
                                     << "<b";
        QTest::newRow("html block") << "<div>\n<script>alert(1)</script>\n</div>"
                                    << "&lt;script&gt;alert(1)&lt;/script&gt;"
                                    << "<script";
        // A refused link loses its anchor while its label stays as text.
        QTest::newRow("script link") << "[x](javascript:alert(1))"
                                     << "x"
                                     << "<a";
        QTest::newRow("file link") << "[x](file:///etc/passwd)"
                                   << "x"
                                   << "<a";
        // The counterpart to the refused rows: a web link keeps its address.
        QTest::newRow("web link") << "[x](https://a.example/p)"
                                  << "href=\"https://a.example/p\">x</a>"
                                  << "<img";
        QTest::newRow("own scheme link") << "[x](mirelo:///core/chat)"
                                         << "href=\"mirelo:///core/chat\">"
                                         << "<img";
        // A refused image leaves its alternative text behind.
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
        // Three slashes, as in the row above, leave the host empty; with two, the next part is
        // read as a host, and the link is refused.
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
    // then the whole text. While an answer streams in the chat, both end in `trailer`, and the
    // finished text without it comes last. `reparsedFrom`, when given, is where the text that
    // the whole text's update parses again must begin.
    void incrementalEqualsFull_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("cutAfter");
        QTest::addColumn<QString>("trailer");
        QTest::addColumn<QString>("reparsedFrom");
        QTest::newRow("inside a paragraph") << richAnswer << "Some *pro" << QString() << QString();
        QTest::newRow("inside emphasis marker") << richAnswer << "Some *" << QString() << QString();
        QTest::newRow("inside a list") << richAnswer << "- [ ] open ta" << QString() << QString();
        QTest::newRow("between list items") << richAnswer << "1. first\n" << QString() << QString();
        QTest::newRow("inside a table row")
            << richAnswer << "| a | 1 |\n| b |" << QString() << QString();
        QTest::newRow("table delimiter row")
            << richAnswer << "|------|--" << QString() << QString();
        // A header row alone is a paragraph; the delimiter row that follows turns it into a table,
        // so a block already given changes its type.
        QTest::newRow("table header only") << richAnswer << "| Name | Value |\n"
                                           << QString() << QString();
        QTest::newRow("inside a code fence") << richAnswer << "```pyt" << QString() << QString();
        QTest::newRow("inside code") << richAnswer << "return x * " << QString() << QString();
        QTest::newRow("inside a closing fence")
            << richAnswer << "# double\n``" << QString() << QString();
        // Two hyphens are a paragraph, three are a rule.
        QTest::newRow("inside a rule") << richAnswer << "\n\n--" << QString() << QString();
        QTest::newRow("inside a multi-byte character")
            << richAnswer << "中文" << QString() << QString();
        // This is a marker and not text to search for: the test recognises how it begins and works
        // out the cut by itself.
        QTest::newRow("between surrogates")
            << richAnswer << "<half of 😀>" << QString() << QString();
        QTest::newRow("setext underline") << "Title\n---\n\ntext"
                                          << "Title\n-" << QString() << QString();
        // The line without a quote mark still belongs to the quote, so the quote cannot be taken
        // as finished at its line break.
        QTest::newRow("lazy quote continuation") << "> quote\nlazy line\n\nend"
                                                 << "> quote\n"
                                                 << QString() << QString();
        // The blank line stands between two items only once "- b" arrives. The list is then loose,
        // which concerns the first item as well as the new one.
        QTest::newRow("list becomes loose") << "- a\n\n- b\n"
                                            << "- a\n\n"
                                            << QString() << QString();
        QTest::newRow("paragraph becomes table") << "a | b\n--|--\n1 | 2"
                                                 << "a | b\n"
                                                 << QString() << QString();
        // The definition at the end turns text in the first block into a link, so the blocks that
        // change are not only those near the cut.
        QTest::newRow("reference defined later")
            << "See [docs][d].\n\n[d]: https://example.com\n"
            << "See [docs][d].\n\n[d" << QString() << QString();
        // The list is the block that held the cursor, so parsing starts again at its first item
        // and the blocks above it stay.
        QTest::newRow("cursor in a list item")
            << richAnswer << "- [ ] open ta" << cursor << "- [ ] open task";
        QTest::newRow("cursor after a table row") << richAnswer << "| a | 1 |\n"
                                                  << cursor << "| Name | Value |";
        QTest::newRow("cursor in an unclosed code fence")
            << richAnswer << "return x * " << cursor << "```python";
        QTest::newRow("cursor in a closing fence")
            << richAnswer << "# double\n``" << cursor << "```python";
        // A block that starts where the texts differ shares nothing with the new text.
        QTest::newRow("cursor opening a paragraph") << richAnswer << "emoji.\n\n"
                                                    << cursor << "Text after code";
        // A hyphen followed directly by the cursor is no list mark, so the text shown first ends
        // in a paragraph. "- b" then goes on with the list above it, and parsing has to begin at
        // "- a", one block before the one that held the cursor.
        QTest::newRow("cursor where a list goes on after a blank line")
            << "Intro.\n\n- a\n\n- b\n"
            << "- a\n\n-" << cursor << "- a";
        // At the cut the cursor stands at the left edge, outside the item; the indented "more"
        // belongs to the item, so the list has to be parsed again as well.
        QTest::newRow("cursor in an item's second paragraph") << "Intro.\n\n1. a\n\n   more\n"
                                                              << "1. a\n\n"
                                                              << cursor << "1. a";
        QTest::newRow("cursor between CR and LF") << "Intro.\r\n\r\n- a\r\n- b"
                                                  << "- a\r" << cursor << "- a";
        QTest::newRow("cursor, reference defined later")
            << "See [docs][d].\n\n[d]: https://example.com\n"
            << "See [docs][d].\n\n[d" << cursor << QString();
    }

    void incrementalEqualsFull() {
        QFETCH(QString, text);
        QFETCH(QString, cutAfter);
        QFETCH(QString, trailer);
        QFETCH(QString, reparsedFrom);
        QString prefix;
        if (cutAfter.startsWith(u"<half")) {
            // A cut between the two UTF-16 halves of a character outside the basic plane.
            const qsizetype at = text.indexOf(u"😀");
            QVERIFY(at > 0);
            prefix = text.left(at + 1);
        } else {
            // The first match counts, so `cutAfter` has to be long enough to be found first at the
            // place meant.
            const qsizetype at = text.indexOf(cutAfter);
            QVERIFY2(at >= 0, qPrintable(cutAfter));
            prefix = text.left(at + cutAfter.size());
        }
        // Without a trailer the second and third texts are equal, which makes the last update one
        // that changes nothing.
        const QStringList shown{prefix + trailer, text + trailer, text};
        MarkdownDocument document;
        document.setText(shown[0]);
        QCOMPARE(document.blocks(), parseMarkdownBlocks(shown[0]));
        const MarkdownDocument::Update update = document.setText(shown[1]);
        QCOMPARE(document.blocks(), parseMarkdownBlocks(shown[1]));
        // An empty `reparsedFrom` leaves the starting block unchecked. sourceStart is an offset
        // into the text just set, so the slice begins where the first new block begins. Checking
        // the index first keeps the lookup inside the list.
        if (!reparsedFrom.isEmpty()) {
            QVERIFY(!update.afresh && update.firstReparsed < document.blocks().size());
            const QString reparsed =
                shown[1].sliced(document.blocks()[update.firstReparsed].sourceStart);
            QVERIFY2(reparsed.startsWith(reparsedFrom), qPrintable(reparsed));
        }
        document.setText(shown[2]);
        QCOMPARE(document.blocks(), parseMarkdownBlocks(shown[2]));

        // The model gets the same three texts on its own. The tester follows its signals and
        // reports a breach of the item model rules, such as a row count that does not fit the rows
        // announced, as a test failure.
        MarkdownBlocksModel model;
        QAbstractItemModelTester tester(&model,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        for (const QString& each : shown)
            model.setMarkdown(each);
        QCOMPARE(model.rowCount(), document.blocks().size());
        for (int row = 0; row < model.rowCount(); ++row)
            QCOMPARE(model.block(row), document.blocks()[row]);
    }

    // A multi-byte character cut in its UTF-8 form arrives as a replacement character, so
    // the full text does not extend it; it is parsed again from the block holding the cut.
    void brokenUtf8CutReparsesItsBlock() {
        // One of the three bytes of this character is kept, so the decoded text ends in U+FFFD
        // where the full text has the character. What the two texts share ends there, inside the
        // paragraph.
        const QByteArray utf8 = richAnswer.toUtf8();
        const qsizetype at = utf8.indexOf("中") + 1;
        MarkdownDocument document;
        document.setText(QString::fromUtf8(utf8.left(at)));
        const MarkdownDocument::Update update = document.setText(richAnswer);
        QVERIFY(!update.afresh);
        QCOMPARE(update.firstReparsed, 1); // the paragraph after the heading
        QCOMPARE(document.blocks(), parseMarkdownBlocks(richAnswer));
    }

    void everyPrefixEqualsFull_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("trailer");
        // Here the end or the kind of a block hangs on lines still to come: lines that follow
        // without a blank one, containers in containers, lists and code that go on after blank
        // lines, HTML blocks. With the two trailers the five answers make ten rows.
        const QList<std::pair<const char*, QString>> answers{
            {"rich answer", richAnswer},
            {"blocks without blank lines between",
             QStringLiteral("Intro line\n| a | b |\n|---|---|\n| 1 | 2 |\nafter table\n"
                            "Title\n===\ntext\n```sh\nls -l\n```\n> quote\nlazy\n- item\n"
                            "***\n<div>\nraw\n</div>\n    indented code\nend")},
            {"nested containers",
             QStringLiteral("1. step one\n\n   ```js\n   let a = 1;\n   ```\n\n"
                            "2. step two\n   > quoted `code` in item\n   > - nested\n\n"
                            "   continued item\n\n- [ ] todo\n\n      indented in item\n"
                            "outside")},
            {"blocks going on after blank lines",
             QStringLiteral("- a\n\n- b\n\n  more b\n\n1. one\n\n2. two\n\n* * *\n\n"
                            "    code\n\n    more code\n\n> quote\n\n> another\nlazy\n\nend")},
            {"HTML blocks",
             QStringLiteral("Intro.\n<!--\nnote\n-->\nafter the note\n<pre>\nx\n</pre>\n- item\n\n"
                            "<div>\nraw\n\nend")},
        };
        // In the chat an answer that is still being written ends in the cursor.
        for (const QString& trailer : {QString(), cursor})
            for (const auto& [name, answer] : answers)
                QTest::addRow("%s%s", name, trailer.isEmpty() ? "" : ", with cursor")
                    << answer << trailer;
    }

    // Streams an answer one character at a time and one line at a time, as the service does.
    void everyPrefixEqualsFull() {
        QFETCH(QString, answer);
        QFETCH(QString, trailer);
        // Hides the richAnswer of the whole file: below, the name means the answer of this row.
        const QString& richAnswer = answer;
        MarkdownDocument byCharacter;
        // `end` counts UTF-16 units, so a prefix may also stop at half an emoji. One document
        // takes the prefixes in turn, so a block wrongly kept from an earlier step shows in a
        // later comparison.
        for (qsizetype end = 1; end <= richAnswer.size(); ++end) {
            const QString prefix = richAnswer.left(end) + trailer;
            byCharacter.setText(prefix);
            if (byCharacter.blocks() != parseMarkdownBlocks(prefix))
                QFAIL(qPrintable(QStringLiteral("differs after: ") + prefix));
        }
        byCharacter.setText(richAnswer); // finished: the cursor goes
        QCOMPARE(byCharacter.blocks(), parseMarkdownBlocks(richAnswer));
        MarkdownDocument byLine;
        int afresh = 0;
        // Looks for the next line break after `end` and stops when indexOf() returns -1. The
        // prefix leaves the break itself out, and the text after the last break is not fed.
        for (qsizetype end = 0; (end = richAnswer.indexOf(u'\n', end + 1)) > 0;) {
            const QString prefix = richAnswer.left(end) + trailer;
            // The bool adds 0 or 1, so `afresh` counts the updates that kept nothing.
            afresh += byLine.setText(prefix).afresh;
            QCOMPARE(byLine.blocks(), parseMarkdownBlocks(prefix));
        }
        QCOMPARE(afresh, 1); // only the first line
    }

    // The chat shows an answer as it streams, one update at a time, each ending in the cursor,
    // then finished. For every pair of cut points of a small text, two streamed updates and the
    // finished text give the blocks (and the model's rows) of a whole parse.
    void twoUpdatesEqualFull_data() {
        QTest::addColumn<QString>("text");
        // A text of n characters is tried with n(n+1)/2 pairs of cuts, 253 for this one of 22, so
        // the texts have to stay short.
        QTest::newRow("paragraph just above a table") << "p\n\nq\n|a|\n|-|\n|1|\n\nEnd.";
        QTest::newRow("two lines above a table, rows after it")
            << "p\n\nq\nr\n| a | b |\n|---|---|\n| 1 | 2 |\nlast row\n# End";
        QTest::newRow("table in a list item") << "- i\n\n  q\n  |a|\n  |-|\n  |1|\n\nz";
        // The label is matched with its line break read as a space, so the definition at the end
        // turns "[foo bar]" in the first block into a link.
        QTest::newRow("reference label over two lines")
            << "[foo bar]\n\n[foo\nbar]: https://example.com/\n";
        QTest::newRow("reference label over three lines, quoted, used after")
            << "> [a\n> b\n> c]:\n> https://example.com/\n\nSee [a b c].";
    }
    void twoUpdatesEqualFull() {
        QFETCH(QString, text);
        // The first cut may be 0, which shows only the cursor. The second lies at least one
        // character further and may be the end of the text, so that the cursor stands behind the
        // whole answer before it goes.
        for (qsizetype first = 0; first < text.size(); ++first) {
            for (qsizetype second = first + 1; second <= text.size(); ++second) {
                const QStringList shown{text.left(first) + cursor, text.left(second) + cursor,
                                        text};
                MarkdownDocument document;
                MarkdownBlocksModel model;
                for (const QString& each : shown) {
                    document.setText(each);
                    model.setMarkdown(each);
                    const QList<MarkdownBlock> whole = parseMarkdownBlocks(each);
                    // The row count is compared first: when it differs, `same` keeps the loop
                    // below from starting, so no row outside the lists is read.
                    bool same = document.blocks() == whole && model.rowCount() == whole.size();
                    for (int row = 0; same && row < model.rowCount(); ++row)
                        same = model.block(row) == whole[row];
                    // The three texts go in through one arg() call, so a percent sign followed by
                    // a digit in them is not taken for a placeholder. Line breaks are written out
                    // to keep the message on one line.
                    if (!same)
                        QFAIL(qPrintable(QStringLiteral("differs at \"%1\" after \"%2\", \"%3\"")
                                             .arg(each, shown[0], shown[1])
                                             .replace(u'\n', QStringLiteral("\\n"))));
                }
            }
        }
    }

    // An answer edited or cut short before its end keeps only the blocks before the change.
    void changedTextEqualsFull_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("reparsedFrom");
        // The texts share "First ", so this is no fresh start, although the very first block is
        // the one parsed again.
        QTest::newRow("edit before an HTML block") << "First one.\n\nSecond.\n\n<div>\nx\n"
                                                   << "First two.\n\nSecond.\n\n<div>\nx\n"
                                                   << "First two.";
        QTest::newRow("edit in a middle block") << "# A\n\nsome old words\n\n- x\n- y\n"
                                                << "# A\n\nsome new words\n\n- x\n- y\n"
                                                << "some new words";
        // The new text is the beginning of the old one: the last paragraph goes and the one before
        // it is cut, so that one is parsed again.
        QTest::newRow("cut short") << "# A\n\nsome text\n\nmore"
                                   << "# A\n\nsome"
                                   << "some";
    }

    void changedTextEqualsFull() {
        QFETCH(QString, before);
        QFETCH(QString, after);
        QFETCH(QString, reparsedFrom);
        MarkdownDocument document;
        document.setText(before);
        const MarkdownDocument::Update update = document.setText(after);
        QCOMPARE(document.blocks(), parseMarkdownBlocks(after));
        QVERIFY(!update.afresh && update.firstReparsed < document.blocks().size());
        const QString reparsed = after.sliced(document.blocks()[update.firstReparsed].sourceStart);
        QVERIFY2(reparsed.startsWith(reparsedFrom), qPrintable(reparsed));

        MarkdownBlocksModel model;
        QAbstractItemModelTester tester(&model,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.setMarkdown(before);
        model.setMarkdown(after);
        QCOMPARE(model.rowCount(), document.blocks().size());
        for (int row = 0; row < model.rowCount(); ++row)
            QCOMPARE(model.block(row), document.blocks()[row]);
    }

    void extensionReparsesOnlyTheTail() {
        MarkdownDocument document;
        document.setText(QStringLiteral("# A\n\npara one\n\npara two"));
        const MarkdownDocument::Update update =
            document.setText(QStringLiteral("# A\n\npara one\n\npara two grows"));
        QVERIFY(!update.afresh);
        // Block 0 is the heading and 1 the first paragraph; both stay, and 2 is the one that grew.
        QCOMPARE(update.firstReparsed, 2);
    }

    void restartedAnswerRendersAfresh() {
        MarkdownDocument document;
        // The two texts differ in their first character, so there is no common beginning from
        // which a block could be kept.
        document.setText(QStringLiteral("# Old\n\nold answer"));
        const MarkdownDocument::Update update =
            document.setText(QStringLiteral("New answer\n\n- x"));
        QVERIFY(update.afresh);
        QCOMPARE(document.blocks(), parseMarkdownBlocks(u"New answer\n\n- x"));
    }

    // While an answer streams, only its last rows change; a code block is highlighted while it
    // grows and, once closed, never touched again.
    void modelTouchesOnlyTheGrowingEnd() {
        MarkdownBlocksModel model;
        QAbstractItemModelTester tester(&model,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        const QString head = QStringLiteral("Intro.\n\n```go\nfunc main() {}\n");
        model.setMarkdown(head);
        QCOMPARE(model.rowCount(), 2);
        QVERIFY(!model.data(model.index(1), MarkdownBlocksModel::ClosedRole).toBool());
        QVERIFY(model.data(model.index(1), MarkdownBlocksModel::HighlightedRole)
                    .toString()
                    .contains(u"<span style=\"color:"));

        // Made after the first setMarkdown(), so it counts only what the closing fence changes:
        // one signal, for row 1.
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        model.setMarkdown(head + QStringLiteral("```\n"));
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed[0][0].value<QModelIndex>().row(), 1);
        const QString highlighted =
            model.data(model.index(1), MarkdownBlocksModel::HighlightedRole).toString();
        QVERIFY(highlighted.contains(u"<span style=\"color:"));

        changed.clear();
        // The fence is closed in this text, so the code in row 1 is finished. The paragraph it
        // begins is row 2, the pieces make that grow, and "Next." opens row 3. A dataChanged for
        // the intro or the code from here on fails the loop at the end.
        QString text = head + QStringLiteral("```\n\nAfter");
        model.setMarkdown(text);
        for (const char* piece : {" the", " code", " block.", "\n\nNext."}) {
            text += QLatin1String(piece);
            model.setMarkdown(text);
        }
        QCOMPARE(model.rowCount(), 4);
        // The first argument of dataChanged is the top left index, so its row is the lowest one
        // the signal covers.
        for (const QList<QVariant>& signal : changed)
            QVERIFY(signal[0].value<QModelIndex>().row() >= 2);
    }

    // A line with more pipes than a table could have columns never reaches the table extension
    // as a row (splitting it takes time growing with the square of its cells): it renders as
    // the text it is. Lines in code keep their pipes as they stand.
    void overlongTableRowIsText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<Type>>("types");
        QTest::addColumn<int>("cells"); // <td> and <th> of the first block
        QTest::addColumn<int>("pipes"); // shown in the first block
        const QString pipes(40'000, u'|');
        // The two cells are the header "a" and one that shows the whole line of pipes as its text.
        QTest::newRow("row of 40,000 pipes")
            << "|a|\n|-|\n" + pipes << QList<Type>{Type::Table} << 2 << 40'000;
        // Neither line is taken as a table row, so no table arises: both lines, with 20,000 pipes
        // each, end up in one paragraph.
        QTest::newRow("header and delimiter of 20,000 cells")
            << QStringLiteral("|a").repeated(20'000) + "\n" + QStringLiteral("|-").repeated(20'000)
            << QList<Type>{Type::Paragraph} << 0 << 40'000;
        QTest::newRow("escaped pipes stay escaped")
            << "|a|\n|-|\n" + QStringLiteral("\\|").repeated(200) << QList<Type>{Type::Table} << 2
            << 200;
        // A row has one pipe before each column and one more at its end, so this many columns give
        // exactly maxTableRowPipes pipes. The header and the single row below it make 2 * columns
        // cells.
        const int columns = maxTableRowPipes - 1;
        QTest::newRow("widest table still a table")
            << QStringLiteral("|h").repeated(columns) + "|\n" +
                   QStringLiteral("|-").repeated(columns) + "|\n" +
                   QStringLiteral("|1").repeated(columns) + "|"
            << QList<Type>{Type::Table} << 2 * columns << 0;
        // The counts concern the first block, a table with a header cell and no pipes to show; the
        // code block is compared at the end of the test.
        QTest::newRow("code keeps its pipes") << "|a|\n|-|\n\n```\n" + pipes + "\n```"
                                              << QList<Type>{Type::Table, Type::Code} << 1 << 0;
    }
    void overlongTableRowIsText() {
        QFETCH(QString, text);
        QFETCH(QList<Type>, types);
        QFETCH(int, cells);
        QFETCH(int, pipes);
        const QList<MarkdownBlock> blocks = parseMarkdownBlocks(text);
        QCOMPARE(typesOf(blocks), types);
        const QString& html = blocks[0].text;
        // Asks for a space or a closing bracket after the name, so cells with and without
        // attributes count and "thead" does not.
        QCOMPARE(int(html.count(QRegularExpression(QStringLiteral("<t[dh][ >]")))), cells);
        QCOMPARE(int(html.count(u'|')), pipes);
        // A backslash that escapes a pipe must not be shown, whether it came with the text or was
        // added on the way.
        QVERIFY(!html.contains(u'\\'));
        // In code a backslash would be shown as it stands, so the 40,000 pipes have to come back
        // without any.
        if (types.last() == Type::Code)
            QCOMPARE(blocks.last().code, QString(40'000, u'|'));
    }

    void codeWithoutLanguageIsHighlightedWithDefault() {
        MarkdownBlocksModel model;
        model.setMarkdown(QStringLiteral("```\nname = \"value\" # note\n```"));
        QCOMPARE(model.rowCount(), 1);
        QCOMPARE(model.data(model.index(0), MarkdownBlocksModel::BlockTypeRole).toInt(),
                 int(Type::Code));
        const QString html =
            model.data(model.index(0), MarkdownBlocksModel::HighlightedRole).toString();
        // The end of a span right after the closing quote shows that the string was coloured and
        // not just escaped.
        QVERIFY2(html.contains(u"&quot;value&quot;</span>"), qPrintable(html));
    }

    // What previews, the quote bar and speech get: the words, none of the markup.
    void plainText_data() {
        QTest::addColumn<QString>("markdown");
        QTest::addColumn<QString>("plain");
        QTest::newRow("heading and emphasis") << "## 关于 Go\n\n它**很快**，也*简单*。"
                                              << "关于 Go\n\n它很快，也简单。";
        QTest::newRow("link and inline code") << "用 `go run` 看[文档](https://go.dev)"
                                              << "用 go run 看文档";
        QTest::newRow("code block keeps its code") << "```go\nfmt.Println(1)\n```"
                                                   << "fmt.Println(1)";
        // Tags are text to the parser, so they stay among the words.
        QTest::newRow("raw html stays as text") << "<b>粗</b>"
                                                << "<b>粗</b>";
    }
    void plainText() {
        QFETCH(QString, markdown);
        QFETCH(QString, plain);
        QCOMPARE(markdownPlainText(markdown), plain);
    }

    // The "copy the last code" key takes the code of the last code block, fences and language
    // tag left out, also of one still arriving.
    void lastCode_data() {
        QTest::addColumn<QString>("markdown");
        QTest::addColumn<QString>("code");
        QTest::newRow("two blocks, the later one")
            << "```python\nprint(1)\n```\n\n文字\n\n```go\nfmt.Println(2)\n```\n\n结尾"
            << "fmt.Println(2)";
        QTest::newRow("a block still open") << "```python\nprint(1)\n```\n\n```bash\ncurl -N"
                                            << "curl -N";
        // Without a code block the result is an empty string.
        QTest::newRow("inline code is no block") << "用 `go run` 运行"
                                                 << "";
        // Three backticks inside a fence of four are content, so the inner fence is part of the
        // code and not a later block.
        QTest::newRow("fence inside a block's code") << "````md\n```js\nx\n```\n````"
                                                     << "```js\nx\n```";
    }
    void lastCode() {
        QFETCH(QString, markdown);
        QFETCH(QString, code);
        QCOMPARE(markdownLastCode(markdown), code);
    }

    // Copying a selection gives the text as shown, whole blocks and cut ones alike: no
    // heading, quote, emphasis or list marks among the words.
    void selectionSource_data() {
        QTest::addColumn<int>("fromBlock");
        QTest::addColumn<int>("fromPosition");
        QTest::addColumn<int>("toBlock");
        QTest::addColumn<int>("toPosition");
        QTest::addColumn<QString>("copied");
        // A block number past the last one stands for the end of the text.
        const int end = std::numeric_limits<int>::max();
        QTest::newRow("everything")
            << 0 << 0 << end << 0 << "标题\n\n一段 粗体 文字\n\n引用\n\n甲\n乙 强\n\nx := 1";
        // Positions count the characters shown, not those of the Markdown: in this paragraph 3 to
        // 5 are the two bold characters, and the asterisks around them count for nothing.
        QTest::newRow("inside one block") << 1 << 3 << 1 << 5 << "粗体";
        QTest::newRow("from inside a block to the end")
            << 1 << 3 << end << 0 << "粗体 文字\n\n引用\n\n甲\n乙 强\n\nx := 1";
        QTest::newRow("whole blocks, then part of the code")
            << 0 << 0 << 4 << 1 << "标题\n\n一段 粗体 文字\n\n引用\n\n甲\n乙 强\n\nx";
        // Block 3 is the list, shown as two lines; position 2 skips the first item and its line
        // break.
        QTest::newRow("part of a list, then the code") << 3 << 2 << end << 0 << "乙 强\n\nx := 1";
        QTest::newRow("empty selection") << 1 << 2 << 1 << 2 << "";
    }
    void selectionSource() {
        QFETCH(int, fromBlock);
        QFETCH(int, fromPosition);
        QFETCH(int, toBlock);
        QFETCH(int, toPosition);
        QFETCH(QString, copied);
        // The blocks are the heading 0, the paragraph 1, the quote 2, the list 3 and the code 4.
        // In the copied text blocks are joined by a blank line and list items by a single line
        // break.
        const QString markdown = QStringLiteral("### 标题\n\n一段 **粗体** 文字\n\n> 引用\n\n- "
                                                "甲\n- 乙 **强**\n\n```go\nx := 1\n```\n");
        QCOMPARE(
            markdownSelectionSource(markdown, {fromBlock, fromPosition}, {toBlock, toPosition}),
            copied);
    }
};

QTEST_MAIN(MarkdownBlocksTest)
#include "tst_markdown_blocks.moc"
