/*
 * Keeps table parsing bounded by escaping the pipes of lines that hold too many, so that they no
 * longer split into cells. A cheap scan finds such lines, and only if there are some does a second
 * parse tell which lie in code or HTML, where an added backslash would show. The number of lines
 * never changes, which callers rely on for positions.
 */
#include "markdown_table_bound.h"

#include <algorithm>
#include <cmark-gfm.h>
#include <memory>
#include <vector>

namespace {

// A line without its ending; "\n", "\r\n" and a lone "\r" end lines, as for cmark.
struct Line {
    size_t number = 0; // from 0
    qsizetype begin = 0;
    qsizetype end = 0;
};

// The lines holding more pipes than a row may, and how many lines there are.
std::vector<Line> overlongLines(QByteArrayView text, size_t& lineCount) {
    std::vector<Line> overlong;
    lineCount = 0;
    qsizetype begin = 0;
    int pipes = 0;
    // Runs one step past the end so that a last line without an ending is counted too. Escaped
    // pipes count like bare ones.
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != '\n' && text[i] != '\r') {
            pipes += text[i] == '|';
            continue;
        }
        if (pipes > maxTableRowPipes)
            overlong.push_back({lineCount, begin, i});
        ++lineCount;
        pipes = 0;
        if (i + 1 < text.size() && text[i] == '\r' && text[i + 1] == '\n')
            ++i;
        begin = i + 1;
    }
    return overlong;
}

// Which lines (0-based) lie in code or HTML blocks, from a parse without extensions, which no
// line can slow down.
std::vector<bool> literalLines(const QByteArray& utf8, size_t lineCount) {
    std::vector<bool> literal(lineCount, false);
    const std::unique_ptr<cmark_node, decltype(&cmark_node_free)> document(
        cmark_parse_document(utf8.constData(), size_t(utf8.size()), CMARK_OPT_DEFAULT),
        &cmark_node_free);
    const std::unique_ptr<cmark_iter, decltype(&cmark_iter_free)> iter(
        cmark_iter_new(document.get()), &cmark_iter_free);
    for (cmark_event_type event; (event = cmark_iter_next(iter.get())) != CMARK_EVENT_DONE;) {
        cmark_node* node = cmark_iter_get_node(iter.get());
        const cmark_node_type type = cmark_node_get_type(node);
        if (event != CMARK_EVENT_ENTER ||
            (type != CMARK_NODE_CODE_BLOCK && type != CMARK_NODE_HTML_BLOCK))
            continue;
        const size_t first = size_t(std::max(cmark_node_get_start_line(node), 1)) - 1;
        const size_t last = std::min(size_t(std::max(cmark_node_get_end_line(node), 1)), lineCount);
        std::fill(literal.begin() + long(first), literal.begin() + long(std::max(first, last)),
                  true);
    }
    return literal;
}

// "a|b\|c" becomes "a\|b\|c". Escaping the second pipe again would give an escaped backslash
// followed by a bare pipe.
void appendEscapingPipes(QByteArray& out, QByteArrayView line) {
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (line[i] == '\\' && i + 1 < line.size()) { // already escaped: kept as it is
            out.append(line.sliced(i, 2));
            ++i;
            continue;
        }
        if (line[i] == '|')
            out.append('\\');
        out.append(line[i]);
    }
}

} // namespace

QByteArray boundTableRows(const QByteArray& utf8) {
    size_t lineCount = 0;
    const std::vector<Line> overlong = overlongLines(utf8, lineCount);
    if (overlong.empty())
        return utf8;
    const std::vector<bool> literal = literalLines(utf8, lineCount);
    QByteArray out;
    // Each byte gains at most one backslash, so twice the size is enough.
    out.reserve(utf8.size() * 2);
    qsizetype copied = 0;
    for (const Line& line : overlong) {
        // `copied` stays where it is, so a skipped line goes out unchanged with the next stretch.
        if (literal[line.number])
            continue;
        out.append(QByteArrayView(utf8).sliced(copied, line.begin - copied));
        appendEscapingPipes(out, QByteArrayView(utf8).sliced(line.begin, line.end - line.begin));
        // The line's ending is left for the next stretch, or for the final append, so the original
        // line ends are kept.
        copied = line.end;
    }
    out.append(QByteArrayView(utf8).sliced(copied));
    return out;
}
