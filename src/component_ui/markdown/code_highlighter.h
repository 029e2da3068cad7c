#pragma once

#include "code_theme.h"

#include <QFont>
#include <QList>
#include <QString>
#include <memory>

// A run of one highlighted element within a line, in UTF-16 units.
struct CodeSpan {
    qsizetype start = 0;
    qsizetype length = 0;
    QString element;
};

// Highlights code line by line with one grammar. The state between lines is a small number,
// so an editor can restart at any line (0 is the start of the text).
class CodeLineHighlighter {
public:
    explicit CodeLineHighlighter(const QString& language);
    ~CodeLineHighlighter();
    CodeLineHighlighter(const CodeLineHighlighter&) = delete;
    CodeLineHighlighter& operator=(const CodeLineHighlighter&) = delete;

    // Spans of the elements the grammar found; plain text has no span.
    QList<CodeSpan> highlightLine(QStringView line, int state, int* stateAfter = nullptr);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

// How far the rich text of a growing code block has come: the HTML of its complete lines and
// the grammar's state after them, so the next call colours only the lines added since. The
// highlighter goes with it: its states are numbered as it meets them.
struct CodeHtmlProgress {
    QString language;
    std::shared_ptr<CodeLineHighlighter> highlighter;
    QString code;       // the code it was made from
    qsizetype done = 0; // how much of that code its complete lines span, newlines included
    QString lines;      // their HTML
    int state = 0;
};

// Turns code into rich text. Grammars come from the highlighting library's data and from our
// own definitions for the languages it lacks; an unknown or absent language gets a plain
// grammar for strings, numbers and comments.
namespace CodeHighlighter {
// The grammar file a language tag selects, such as "python.lang" for "python" or "py".
QString grammarFileFor(const QString& language);
// The code coloured by `theme`, white space and lines kept; a line too long for the width
// wraps under its own first letter.
QString toHtml(const QString& code, const QString& language, const CodeTheme& theme);
// The same, going on from `progress` where `code` begins as the code it was made from (always
// with the same theme), and leaving it at `code`'s last complete line.
QString toHtml(const QString& code, const QString& language, const CodeTheme& theme,
               CodeHtmlProgress* progress);
// The font code blocks show code in (the indentation of wrapped lines is measured in it).
QFont codeFont();
} // namespace CodeHighlighter
