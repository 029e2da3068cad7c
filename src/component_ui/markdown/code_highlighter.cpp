/*
 * Colours code with the Source-highlight library and writes it as rich text. A language tag is
 * resolved to a grammar file, whose start state is loaded once and shared by the highlighters that
 * use it. For a line, the library calls one formatter per element; these append to a common list
 * of pieces, which is then turned into spans with UTF-16 positions. The HTML part runs over the
 * lines in order, handing the state after one line to the next, and keeps the finished lines so
 * that growing code is not coloured again from the top.
 */
#include "code_highlighter.h"

#include "framework/logger.h"

#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QTemporaryDir>
#include <map>
#include <srchilite/formatter.h>
#include <srchilite/formattermanager.h>
#include <srchilite/langdefmanager.h>
#include <srchilite/langmap.h>
#include <srchilite/regexrulefactory.h>
#include <srchilite/settings.h>
#include <srchilite/sourcehighlighter.h>
#include <vector>

namespace {

const QString fallbackGrammar = QStringLiteral("fallback.lang");

// Our own grammars are resources; the library reads files, so they are unpacked once.
class GrammarLibrary {
public:
    static GrammarLibrary& instance() {
        static GrammarLibrary library;
        return library;
    }

    // Tries, in order, the aliases, a file of that name in the library's data, the library's
    // language map, and the fallback. "Py " becomes "py" and gives python.lang through the
    // aliases. The file check does not look into m_ownDir, so a new grammar of our own needs an
    // alias or a map entry to be chosen.
    QString fileFor(const QString& language) const {
        static const QHash<QString, QString> aliases{
            {QStringLiteral("dart"), QStringLiteral("dart.lang")},
            {QStringLiteral("kotlin"), QStringLiteral("kotlin.lang")},
            {QStringLiteral("kt"), QStringLiteral("kotlin.lang")},
            {QStringLiteral("kts"), QStringLiteral("kotlin.lang")},
            {QStringLiteral("typescript"), QStringLiteral("typescript.lang")},
            {QStringLiteral("ts"), QStringLiteral("typescript.lang")},
            {QStringLiteral("tsx"), QStringLiteral("typescript.lang")},
            {QStringLiteral("c++"), QStringLiteral("cpp.lang")},
            {QStringLiteral("cxx"), QStringLiteral("cpp.lang")},
            {QStringLiteral("hpp"), QStringLiteral("cpp.lang")},
            {QStringLiteral("golang"), QStringLiteral("go.lang")},
            {QStringLiteral("py"), QStringLiteral("python.lang")},
            {QStringLiteral("python3"), QStringLiteral("python.lang")},
            {QStringLiteral("rs"), QStringLiteral("rust.lang")},
            {QStringLiteral("console"), QStringLiteral("sh.lang")},
            {QStringLiteral("jsx"), QStringLiteral("javascript.lang")},
            {QStringLiteral("node"), QStringLiteral("javascript.lang")},
            {QStringLiteral("htm"), QStringLiteral("html.lang")},
        };
        const QString name = language.trimmed().toLower();
        if (name.isEmpty())
            return fallbackGrammar;
        if (const auto it = aliases.constFind(name); it != aliases.constEnd())
            return *it;
        const QString own = name + QStringLiteral(".lang");
        if (QFile::exists(m_dataDir + u'/' + own))
            return own;
        try {
            // A lookup that throws is treated like an unknown language and ends in the fallback
            // grammar.
            const std::string mapped = m_langMap.getMappedFileName(name.toStdString());
            if (!mapped.empty())
                return QString::fromStdString(mapped);
        } catch (...) {
        }
        return fallbackGrammar;
    }

    // The grammar's start state, or null when it cannot be read.
    srchilite::HighlightStatePtr stateFor(const QString& file) {
        if (const auto it = m_states.constFind(file); it != m_states.constEnd())
            return *it;
        // A grammar of our own takes precedence over the library's file of the same name.
        const QString dir =
            QFile::exists(m_ownDir.path() + u'/' + file) ? m_ownDir.path() : m_dataDir;
        srchilite::HighlightStatePtr state;
        try {
            state = m_langDefs.getHighlightState(dir.toStdString(), file.toStdString());
        } catch (const std::exception& error) {
            L::w(QStringLiteral("代码语法读取失败: ") + file + u' ' +
                 QString::fromUtf8(error.what()));
        }
        // A null state is stored as well, so a grammar that cannot be read is tried and logged
        // once, not for every code block.
        m_states.insert(file, state);
        return state;
    }

private:
    GrammarLibrary()
        : m_dataDir(QString::fromStdString(srchilite::Settings::retrieveDataDir()))
        , m_langMap(m_dataDir.toStdString(), "lang.map")
        , m_langDefs(&m_rules) {
        const QDir resources(QStringLiteral(":/mirelo/highlight"));
        for (const QString& name : resources.entryList(QDir::Files))
            QFile::copy(resources.filePath(name), m_ownDir.filePath(name));
        try {
            // Without the map, aliases and plain file names still work, so a failure is logged and
            // the program goes on.
            m_langMap.open();
        } catch (...) {
            L::w(QStringLiteral("代码语言表读取失败: ") + m_dataDir);
        }
    }

    // The order of these members matters: m_langMap is built from m_dataDir, and m_langDefs is
    // given the address of m_rules. The temporary directory is removed with the object, so it has
    // to live as long as grammars may still be read.
    QString m_dataDir;
    QTemporaryDir m_ownDir;
    mutable srchilite::LangMap m_langMap;
    srchilite::RegexRuleFactory m_rules;
    srchilite::LangDefManager m_langDefs;
    QHash<QString, srchilite::HighlightStatePtr> m_states;
};

// A stretch of the line as the library reports it, in UTF-8, with the element it belongs to.
struct Piece {
    std::string element;
    std::string text;
};

// Collects what the library found, in order.
class PieceFormatter : public srchilite::Formatter {
public:
    // The sink is borrowed and must outlive the formatter.
    PieceFormatter(std::string element, std::vector<Piece>* sink)
        : m_element(std::move(element))
        , m_sink(sink) {}
    void format(const std::string& text, const srchilite::FormatterParams*) override {
        if (!text.empty())
            m_sink->push_back({m_element, text});
    }

private:
    std::string m_element;
    std::vector<Piece>* m_sink;
};

} // namespace

// The formatters hold the address of `pieces`, so an Impl must stay where it was made; its owner
// keeps it on the heap and cannot be copied.
struct CodeLineHighlighter::Impl {
    struct SavedState {
        srchilite::HighlightStatePtr current;
        srchilite::HighlightStateStack stack;
    };

    srchilite::HighlightStatePtr start;
    std::unique_ptr<srchilite::SourceHighlighter> highlighter;
    std::vector<Piece> pieces;
    srchilite::FormatterManager formatters{
        srchilite::FormatterPtr(new PieceFormatter("normal", &pieces))};
    // States are numbered by the chain of grammar states they stand for; 0 is the start.
    std::map<std::vector<unsigned>, int> numbers;
    // The state numbered n is at index n - 1, as 0 is never stored.
    std::vector<SavedState> saved;

    // The key is the current state's id followed by the ids on the stack from the top down; the
    // stack is copied because reading it means popping it. The first chain met that is not the
    // start gets 1, the next new one 2, and meeting the first again gives 1. The numbers therefore
    // mean something only to the highlighter that gave them.
    int numberOf(const SavedState& state) {
        std::vector<unsigned> key{state.current->getId()};
        for (auto stack = state.stack; !stack.empty(); stack.pop())
            key.push_back(stack.top()->getId());
        if (state.stack.empty() && state.current == start)
            return 0;
        const auto [it, added] = numbers.try_emplace(key, int(saved.size()) + 1);
        if (added)
            saved.push_back(state);
        return it->second;
    }
};

CodeLineHighlighter::CodeLineHighlighter(const QString& language)
    : d(std::make_unique<Impl>()) {
    GrammarLibrary& library = GrammarLibrary::instance();
    d->start = library.stateFor(library.fileFor(language));
    // With no grammar the highlighter stays null, and highlightLine then returns no spans, which
    // shows the code as plain text.
    if (!d->start)
        return;
    QSet<QString> elements;
    // Elements of both themes are registered, so the spans do not depend on the theme; the colour
    // is looked up later, when the HTML is written.
    for (const CodeTheme* theme : {&CodeTheme::a11yDark(), &CodeTheme::darcula()})
        for (auto it = theme->elements.keyBegin(); it != theme->elements.keyEnd(); ++it)
            elements.insert(*it);
    for (const QString& element : elements)
        d->formatters.addFormatter(
            element.toStdString(),
            srchilite::FormatterPtr(new PieceFormatter(element.toStdString(), &d->pieces)));
    d->highlighter = std::make_unique<srchilite::SourceHighlighter>(d->start);
    d->highlighter->setFormatterManager(&d->formatters);
    d->highlighter->setOptimize(false);
}

// Defined here because the unique_ptr can destroy Impl only where its type is complete.
CodeLineHighlighter::~CodeLineHighlighter() = default;

QList<CodeSpan> CodeLineHighlighter::highlightLine(QStringView line, int state, int* stateAfter) {
    // Set before anything can fail: after an early return the next line begins from the start
    // state.
    if (stateAfter)
        *stateAfter = 0;
    if (!d->highlighter)
        return {};
    srchilite::SourceHighlighter& highlighter = *d->highlighter;
    // A number this highlighter has not given out falls back to the start state.
    if (state > 0 && size_t(state) <= d->saved.size()) {
        const Impl::SavedState& saved = d->saved[size_t(state - 1)];
        highlighter.setCurrentState(saved.current);
        // The highlighter gets its own copy of the stack, since it pushes and pops while it runs
        // and the saved one must stay reusable.
        highlighter.setStateStack(
            srchilite::HighlightStateStackPtr(new srchilite::HighlightStateStack(saved.stack)));
    } else {
        highlighter.setCurrentState(d->start);
        highlighter.clearStateStack();
    }
    d->pieces.clear();
    try {
        highlighter.highlightParagraph(line.toUtf8().toStdString());
    } catch (const std::exception&) {
        return {};
    }
    QList<CodeSpan> spans;
    // Positions come from adding up the pieces' lengths, so plain pieces must be counted too. For
    // "int x" with "int" found as a type and " x" as normal, the span is start 0, length 3, and
    // `at` goes from 0 to 3 to 5.
    qsizetype at = 0;
    for (const Piece& piece : d->pieces) {
        // Measured after converting back, because spans count UTF-16 units and the piece is in
        // UTF-8: "é" is two bytes there but one unit here.
        const qsizetype length = QString::fromStdString(piece.text).size();
        const QString element = QString::fromStdString(piece.element);
        // The library hands some elements over piece by piece; one span per run reads better.
        if (!spans.isEmpty() && spans.last().element == element &&
            spans.last().start + spans.last().length == at)
            spans.last().length += length;
        else if (element != u"normal")
            spans.append({at, length, element});
        at += length;
    }
    if (stateAfter)
        *stateAfter = d->numberOf({highlighter.getCurrentState(), *highlighter.getStateStack()});
    return spans;
}

QString CodeHighlighter::grammarFileFor(const QString& language) {
    return GrammarLibrary::instance().fileFor(language);
}

namespace {

// How far a line's leading white space reaches, in pixels of the code font; a tab counts as
// four spaces, the code view's tab stop.
qreal indentOf(QStringView line, qreal spaceWidth) {
    int spaces = 0;
    for (QChar c : line) {
        if (c == u' ')
            ++spaces;
        else if (c == u'\t')
            spaces += 4;
        else
            break;
    }
    return spaces * spaceWidth;
}

} // namespace

QFont CodeHighlighter::codeFont() {
    return QFont(QStringLiteral("Fira Sans"), 14);
}

namespace {

// One line of code as a paragraph of coloured spans.
void appendLineHtml(QString& html, QStringView line, CodeLineHighlighter& highlighter, int& state,
                    const CodeTheme& theme, qreal spaceWidth) {
    if (line.endsWith(u'\r'))
        line.chop(1);
    // A wrapped line goes on under its own first letter, not at the left edge: the paragraph
    // hangs by the width of its indentation.
    const qreal indent = indentOf(line, spaceWidth);
    // With an indentation of 16 px the paragraph moves right by 16 and its first line back by 16.
    // The first line thus starts at the edge, where its own spaces indent it, and wrapped lines
    // start at 16.
    html += QStringLiteral("<p style=\"margin:0;margin-left:%1px;text-indent:-%1px\">")
                .arg(indent, 0, 'f', 1);
    qsizetype at = 0;
    // Passing `state` both ways is fine: the old value is copied into the call before the new one
    // is written.
    for (const CodeSpan& span : highlighter.highlightLine(line, state, &state)) {
        html += line.sliced(at, span.start - at).toString().toHtmlEscaped();
        // Both values go into one arg() call, so a "%1" or "%2" within the code itself is not
        // taken for a placeholder.
        html += QStringLiteral("<span style=\"color:%1\">%2</span>")
                    .arg(theme.colorOf(span.element).name(),
                         line.sliced(span.start, span.length).toString().toHtmlEscaped());
        at = span.start + span.length;
    }
    // What follows the last span, or the whole line when there are no spans.
    html += line.sliced(at).toString().toHtmlEscaped();
    html += QStringLiteral("</p>");
}

} // namespace

QString CodeHighlighter::toHtml(const QString& code, const QString& language,
                                const CodeTheme& theme) {
    CodeHtmlProgress fresh;
    return toHtml(code, language, theme, &fresh);
}

QString CodeHighlighter::toHtml(const QString& code, const QString& language,
                                const CodeTheme& theme, CodeHtmlProgress* progress) {
    const qreal spaceWidth = QFontMetricsF(codeFont()).horizontalAdvance(u' ');
    // Lines already coloured are kept only where the code still begins with them: a line's
    // colours depend on the lines before it, never on those after.
    const bool goesOn = progress->language == language && progress->done <= code.size() &&
                        QStringView(code).first(progress->done) ==
                            QStringView(progress->code).first(progress->done);
    // Another language, or a change within the lines already done, starts over with a new
    // highlighter and state 0. The theme is not compared, so the caller has to keep to one per
    // progress.
    if (!goesOn || !progress->highlighter)
        *progress = CodeHtmlProgress{
            language, std::make_shared<CodeLineHighlighter>(language), {}, 0, {}, 0};
    CodeLineHighlighter& highlighter = *progress->highlighter;
    // Just past the last newline, or 0 when there is none, as lastIndexOf then gives -1. For
    // "a\nb\nc" it is 4: "a" and "b" are stored in the progress, "c" is not.
    const qsizetype complete = code.lastIndexOf(u'\n') + 1;
    for (qsizetype at = progress->done; at < complete;) {
        const qsizetype end = code.indexOf(u'\n', at);
        appendLineHtml(progress->lines, QStringView(code).sliced(at, end - at), highlighter,
                       progress->state, theme, spaceWidth);
        at = end + 1;
    }
    progress->code = code;
    progress->done = complete;
    QString html = QStringLiteral("<div style=\"white-space:pre-wrap;color:%1\">")
                       .arg(theme.foreground.name());
    html += progress->lines;
    // The unfinished last line is coloured with a copy of the state and goes into the result
    // alone; it may still grow, and the next call must colour it again from the same state.
    int state = progress->state;
    appendLineHtml(html, QStringView(code).sliced(complete), highlighter, state, theme, spaceWidth);
    return html + QStringLiteral("</div>");
}
