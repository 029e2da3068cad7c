/*
 * Checks syntax colouring on three levels: the grammar chosen for a language name, the spans found
 * in a single line, and the HTML made of a whole block of code. CodeLineHighlighter takes a line
 * with a start state and hands back the state at its end, which the caller passes on with the next
 * line; 0 means that nothing is open. toHtml() colours a block in one go, or goes on from a
 * CodeHtmlProgress kept between calls, and the last test holds both ways to the same output.
 */
#include "code_highlighter.h"

#include <QFontMetricsF>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

namespace {

// Looks for a span with this element that covers exactly `text`: a keyword span over "final "
// would not count as "final". Other spans in the line are ignored. start and length count UTF-16
// units of `line` and have to lie inside it, or sliced() is called out of range.
bool hasSpan(const QList<CodeSpan>& spans, QStringView line, const QString& element,
             QStringView text) {
    for (const CodeSpan& span : spans)
        if (span.element == element && line.sliced(span.start, span.length) == text)
            return true;
    return false;
}

} // namespace

class CodeHighlighterTest : public QObject {
    Q_OBJECT

private slots:
    // Each language answers carry has a grammar that knows its keywords; the five languages of
    // code attachments among them.
    void grammars_data() {
        // A row gives a language as an answer may name it, the grammar file expected for it, a
        // line of code, and one element that has to be found over one piece of that line.
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("grammar");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("element");
        QTest::addColumn<QString>("text");
        QTest::newRow("dart") << "dart"
                              << "dart.lang"
                              << "final name = 'x';"
                              << "keyword"
                              << "final";
        QTest::newRow("java") << "java"
                              << "java.lang"
                              << "public class A {}"
                              << "keyword"
                              << "public";
        QTest::newRow("go") << "go"
                            << "go.lang"
                            << "func main() {}"
                            << "keyword"
                            << "func";
        QTest::newRow("python") << "python"
                                << "python.lang"
                                << "def f(): pass"
                                << "keyword"
                                << "def";
        QTest::newRow("scala") << "scala"
                               << "scala.lang"
                               << "val x = 1"
                               << "keyword"
                               << "val";
        QTest::newRow("c") << "c"
                           << "c.lang"
                           << "return 0;"
                           << "keyword"
                           << "return";
        QTest::newRow("cpp") << "cpp"
                             << "cpp.lang"
                             << "namespace a {}"
                             << "keyword"
                             << "namespace";
        // The upper-case name leads to the same grammar as "cpp".
        QTest::newRow("c++") << "C++"
                             << "cpp.lang"
                             << "namespace a {}"
                             << "keyword"
                             << "namespace";
        QTest::newRow("javascript") << "javascript"
                                    << "javascript.lang"
                                    << "const a = 1;"
                                    << "keyword"
                                    << "const";
        QTest::newRow("js") << "js"
                            << "javascript.lang"
                            << "const a = 1;"
                            << "keyword"
                            << "const";
        QTest::newRow("typescript") << "typescript"
                                    << "typescript.lang"
                                    << "interface A { b: string }"
                                    << "keyword"
                                    << "interface";
        QTest::newRow("ts") << "ts"
                            << "typescript.lang"
                            << "let a: number = 1;"
                            << "type"
                            << "number";
        QTest::newRow("json") << "json"
                              << "json.lang"
                              << "{\"a\": 1}"
                              << "number"
                              << "1";
        QTest::newRow("bash") << "bash"
                              << "sh.lang"
                              << "if [ -f x ]; then echo; fi"
                              << "keyword"
                              << "then";
        QTest::newRow("shell") << "shell"
                               << "sh.lang"
                               << "# note"
                               << "comment"
                               << "# note";
        QTest::newRow("sql") << "sql"
                             << "sql.lang"
                             << "SELECT a FROM t"
                             << "keyword"
                             << "SELECT";
        QTest::newRow("rust") << "rust"
                              << "rust.lang"
                              << "fn main() {}"
                              << "keyword"
                              << "fn";
        QTest::newRow("kotlin") << "kotlin"
                                << "kotlin.lang"
                                << "fun main() {}"
                                << "keyword"
                                << "fun";
        QTest::newRow("html") << "html"
                              << "html.lang"
                              << "<!-- note -->"
                              << "comment"
                              << "<!-- note -->";
        QTest::newRow("css") << "css"
                             << "css.lang"
                             << "/* c */"
                             << "comment"
                             << "/* c */";
        // Without a language the fallback grammar still colours strings; the next row shows that
        // it also colours comments and serves a name it does not know.
        QTest::newRow("no language") << ""
                                     << "fallback.lang"
                                     << "x = \"s\""
                                     << "string"
                                     << "\"s\"";
        QTest::newRow("unknown language") << "mermaid"
                                          << "fallback.lang"
                                          << "// c"
                                          << "comment"
                                          << "// c";
    }

    void grammars() {
        QFETCH(QString, language);
        QFETCH(QString, grammar);
        QFETCH(QString, line);
        QFETCH(QString, element);
        QFETCH(QString, text);
        // The file name is compared apart from the colours, so a wrong mapping shows up as such
        // and not as a missing span.
        QCOMPARE(CodeHighlighter::grammarFileFor(language), grammar);
        CodeLineHighlighter highlighter(language);
        const QList<CodeSpan> spans = highlighter.highlightLine(line, 0);
        QVERIFY2(hasSpan(spans, line, element, text), qPrintable(line));
    }

    // A comment opened on one line still colours the next; the editor restarts from the
    // state the line before returned.
    void stateCarriesAcrossLines() {
        CodeLineHighlighter highlighter(QStringLiteral("java"));
        // Starts at -1, a value the check below refuses, so a state that is never written fails
        // the test.
        int afterFirst = -1;
        highlighter.highlightLine(u"int a; /* starts", 0, &afterFirst);
        QVERIFY(afterFirst > 0);
        int afterSecond = -1;
        const QString second = QStringLiteral("still comment */ int b;");
        // Only the state links the two calls: this line holds no opening mark, so its first words
        // are a comment only because afterFirst is passed in.
        const QList<CodeSpan> spans = highlighter.highlightLine(second, afterFirst, &afterSecond);
        QVERIFY(hasSpan(spans, second, QStringLiteral("comment"), u"still comment */"));
        QVERIFY(hasSpan(spans, second, QStringLiteral("type"), u"int"));
        QCOMPARE(afterSecond, 0);
        // The same start state again gives the same number.
        int again = -1;
        highlighter.highlightLine(u"/* x", 0, &again);
        QCOMPARE(again, afterFirst);
    }

    // Offsets are in UTF-16 units, also after characters outside the basic plane.
    void spansCountUtf16() {
        CodeLineHighlighter highlighter(QStringLiteral("python"));
        // The quote opens at 4, the emoji takes units 5 and 6, the Chinese character 7, and the
        // closing quote is unit 8; the comment begins at 10. Counted in code points it would begin
        // at 9, in UTF-8 bytes at 14, and hasSpan() would cut out other text.
        const QString line = QStringLiteral("s = '😀中' # 注释");
        const QList<CodeSpan> spans = highlighter.highlightLine(line, 0);
        QVERIFY(hasSpan(spans, line, QStringLiteral("string"), u"'😀中'"));
        QVERIFY(hasSpan(spans, line, QStringLiteral("comment"), u"# 注释"));
    }

    // A long indented line, wrapped, goes on under its own first letter rather than at the
    // left edge; lines without indentation wrap at the edge.
    void wrappedLinesKeepTheirIndentation_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("spaces");
        const QString tail = QStringLiteral("numbers.append(numbers[-1] + numbers[-2] + total)");
        QTest::newRow("four spaces") << "def f():\n    " + tail << "python" << 4;
        QTest::newRow("eight spaces") << "if a:\n        " + tail << "python" << 8;
        QTest::newRow("a tab") << "func main() {\n\t" + tail << "go" << 4;
        QTest::newRow("none") << "x = 1\n" + tail << "python" << 0;
    }
    void wrappedLinesKeepTheirIndentation() {
        QFETCH(QString, code);
        QFETCH(QString, language);
        QFETCH(int, spaces);
        QTextDocument document;
        document.setDefaultFont(CodeHighlighter::codeFont());
        QTextOption option = document.defaultTextOption();
        // Tab stops are set as a distance and not as a count of characters, so four space widths
        // are measured in the font the document uses. This is what makes one tab equal the 4
        // spaces expected in the "a tab" row.
        option.setTabStopDistance(
            4 * QFontMetricsF(CodeHighlighter::codeFont()).horizontalAdvance(u' '));
        document.setDefaultTextOption(option);
        document.setHtml(CodeHighlighter::toHtml(code, language, CodeTheme::a11yDark()));
        // Narrow enough to wrap the 49 characters of the tail; the lineCount() check below guards
        // this, as lineAt(1) needs a second line.
        document.setTextWidth(160);
        document.size(); // lays the document out
        QTextBlock line = document.begin();
        // Each line of code is a text block of its own, so the search goes block by block; an
        // invalid block means the line was not found.
        while (line.isValid() && !line.text().contains(u"numbers.append"))
            line = line.next();
        QVERIFY(line.isValid());
        QTextLayout* layout = line.layout();
        QVERIFY2(layout->lineCount() > 1, "the line does not wrap");
        const QString text = line.text();
        // Counts the spaces and tabs still in the block's text. If the indentation were given by
        // the block's position instead, the count would be 0 and the first letter would stand at
        // the line's start, so the check holds for either way of indenting.
        int leading = 0;
        while (leading < text.size() && (text[leading] == u' ' || text[leading] == u'\t'))
            ++leading;
        // The layout's position includes the document margin, which is taken off so that an
        // unindented line starts at 0.
        const qreal start = layout->position().x() - document.documentMargin();
        const qreal firstLetter = start + layout->lineAt(0).cursorToX(leading);
        const qreal indent =
            spaces * QFontMetricsF(CodeHighlighter::codeFont()).horizontalAdvance(u' ');
        // Compared in whole pixels, since font widths may be fractions.
        QCOMPARE(qRound(firstLetter), qRound(indent));
        QCOMPARE(qRound(start + layout->lineAt(1).x()), qRound(firstLetter));
    }

    void htmlKeepsTextAndEscapes() {
        const QString html =
            CodeHighlighter::toHtml(QStringLiteral("if a < b:\n    x = \"<i>\""),
                                    QStringLiteral("python"), CodeTheme::a11yDark());
        QVERIFY2(html.contains(u"<span style=\"color:#dcc6e0\">if</span>"), qPrintable(html));
        // The closing tag right after the colon shows that a line of code ends its own paragraph.
        QVERIFY(html.contains(u"a &lt; b:</p>"));
        QVERIFY(html.contains(u">    x"));
        QVERIFY(html.contains(u"&quot;&lt;i&gt;&quot;"));
        QVERIFY(!html.contains(u"<i>"));
    }

    // A growing block is coloured from where it stood, and comes out as if coloured whole,
    // also when a later line depends on an earlier one (a comment or string left open) and
    // when the code no longer begins as before (another block, another language).
    void growingCodeIsColouredAsWhole_data() {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("languages");
        const QString c = QStringLiteral("int a = 1; /* a comment\nthat goes on\n*/ int b = "
                                         "\"x\";\nreturn a < b;\n");
        const QString python =
            QStringLiteral("s = \"\"\"open\nstill a string\n\"\"\"\nif s:\n    print(s)\n");
        QStringList cSteps, pythonSteps;
        // Steps of three characters end at 1, 4, 7 and so on up to 67, the full length, so cuts
        // fall inside words, inside the comment and inside the string.
        for (qsizetype end = 1; end <= c.size(); end += 3)
            cSteps << c.left(end);
        // Steps of two stop after one quote of the opening three (5 characters) and then after the
        // third (7), so what looked like a short string turns out to be a long one.
        for (qsizetype end = 1; end <= python.size(); end += 2)
            pythonSteps << python.left(end);
        QTest::newRow("C comment over lines, a few letters at a time")
            << cSteps << QStringList(cSteps.size(), QStringLiteral("c"));
        QTest::newRow("Python string over lines")
            << pythonSteps << QStringList(pythonSteps.size(), QStringLiteral("python"));
        // The second step changes the first line; the third cuts off the end of the second.
        QTest::newRow("the code begins otherwise")
            << QStringList{QStringLiteral("x = 1\ny = 2\n"), QStringLiteral("z = 3\ny = 2\nw"),
                           QStringLiteral("z = 3\n")}
            << QStringList{QStringLiteral("python"), QStringLiteral("python"),
                           QStringLiteral("python")};
        // The second text goes on from the first, so only the changed language shows that the kept
        // progress no longer fits: the comment left open in C means nothing in Python.
        QTest::newRow("another language")
            << QStringList{QStringLiteral("/* x\n"), QStringLiteral("/* x\ny */\n")}
            << QStringList{QStringLiteral("c"), QStringLiteral("python")};
    }

    void growingCodeIsColouredAsWhole() {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, languages);
        // One progress lives through the whole row, while the call without it colours the block
        // from scratch and serves as the reference. Comparing after each step shows the first one
        // at which the two part.
        CodeHtmlProgress progress;
        for (qsizetype i = 0; i < steps.size(); ++i) {
            const QString whole =
                CodeHighlighter::toHtml(steps[i], languages[i], CodeTheme::a11yDark());
            const QString goneOn =
                CodeHighlighter::toHtml(steps[i], languages[i], CodeTheme::a11yDark(), &progress);
            QCOMPARE(goneOn, whole);
        }
    }
};

// The tests measure fonts and lay out text, which needs the GUI application that QTEST_MAIN sets
// up; QTEST_GUILESS_MAIN would give only a QCoreApplication.
QTEST_MAIN(CodeHighlighterTest)
#include "tst_code_highlighter.moc"
