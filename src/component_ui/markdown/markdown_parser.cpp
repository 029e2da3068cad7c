/*
 * Turns Markdown text into a list of blocks with their HTML or code and the place where each
 * starts in the source. parseMarkdownBlocks has cmark build a tree, notes the line range of each
 * top-level node, defuses the tree and then lets BlockBuilder convert the nodes one by one. Ranges
 * and nodes are matched by index, so their order and number must stay the same. cmark reads UTF-8
 * while block positions count UTF-16 units, so places pass between the two as line numbers, never
 * as columns.
 */
#include "markdown_parser.h"

#include "markdown_safety.h"
#include "markdown_table_bound.h"

#include <cmark-gfm-core-extensions.h>
#include <cmark-gfm-extension_api.h>
#include <cmark-gfm.h>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

struct ParserDeleter {
    void operator()(cmark_parser* parser) const { cmark_parser_free(parser); }
};
struct NodeDeleter {
    void operator()(cmark_node* node) const { cmark_node_free(node); }
};
using ParserPtr = std::unique_ptr<cmark_parser, ParserDeleter>;
using NodePtr = std::unique_ptr<cmark_node, NodeDeleter>;

ParserPtr gfmParser() {
    cmark_gfm_core_extensions_ensure_registered();
    ParserPtr parser(cmark_parser_new(CMARK_OPT_DEFAULT));
    // Extensions act while the text is parsed, so they are attached before any of it is fed. A
    // name that isn't registered is passed over.
    for (const char* name : {"table", "strikethrough", "autolink", "tasklist"})
        if (cmark_syntax_extension* extension = cmark_find_syntax_extension(name))
            cmark_parser_attach_syntax_extension(parser.get(), extension);
    return parser;
}

// Line starts of `text` in UTF-16 units; \n, \r\n and a lone \r end a line, as for cmark.
std::vector<qsizetype> lineStarts(QStringView text) {
    std::vector<qsizetype> starts{0};
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Steps onto the \n of a pair so that it ends one line, not two: "a\r\nb" gives the starts
        // 0 and 3.
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        if (text[i] == u'\n' || text[i] == u'\r')
            starts.push_back(i + 1);
    }
    return starts;
}

// Borrows what it works with: the text is a view and the extension list belongs to the parser, so
// both must outlive the builder.
class BlockBuilder {
public:
    BlockBuilder(QStringView text, cmark_parser* parser)
        : m_text(text)
        , m_lines(lineStarts(text))
        , m_extensions(cmark_parser_get_syntax_extensions(parser)) {}

    MarkdownBlock build(cmark_node* node, int startLine) const {
        MarkdownBlock block;
        block.sourceStart = lineStart(startLine);
        switch (cmark_node_get_type(node)) {
        case CMARK_NODE_HEADING:
            block.type = MarkdownBlockType::Heading;
            block.level = cmark_node_get_heading_level(node);
            block.text = inlineHtml(node);
            break;
        case CMARK_NODE_PARAGRAPH:
            block.text = inlineHtml(node);
            break;
        case CMARK_NODE_LIST:
            block.type = MarkdownBlockType::List;
            block.text = html(node);
            break;
        case CMARK_NODE_BLOCK_QUOTE:
            block.type = MarkdownBlockType::Quote;
            block.text = childrenHtml(node); // the delegate draws the quote's bar
            break;
        case CMARK_NODE_THEMATIC_BREAK:
            block.type = MarkdownBlockType::Rule;
            break;
        case CMARK_NODE_CODE_BLOCK:
            fillCode(node, block);
            break;
        default:
            // Extension node types get their values at run time, when they are registered, so they
            // can't be case labels; a table is known by its type name.
            block.type = qstrcmp(cmark_node_get_type_string(node), "table") == 0
                             ? MarkdownBlockType::Table
                             : MarkdownBlockType::Paragraph;
            block.text = html(node);
            break;
        }
        return block;
    }

private:
    qsizetype lineStart(int line) const {
        const size_t index = size_t(qMax(line, 1) - 1);
        return index < m_lines.size() ? m_lines[index] : m_text.size();
    }

    QStringView lineText(int line) const {
        const qsizetype start = lineStart(line);
        qsizetype end = start;
        while (end < m_text.size() && m_text[end] != u'\n' && m_text[end] != u'\r')
            ++end;
        return m_text.sliced(start, end - start);
    }

    QString html(cmark_node* node) const {
        // cmark allocates the rendered string and leaves it to the caller to free.
        char* rendered = cmark_render_html(node, CMARK_OPT_DEFAULT, m_extensions);
        QString result = QString::fromUtf8(rendered).trimmed();
        free(rendered);
        return styled(result);
    }

    // Paragraphs and headings are styled by their delegate, so only their inlines are rendered.
    QString inlineHtml(cmark_node* node) const {
        QString result;
        for (cmark_node* child = cmark_node_first_child(node); child;
             child = cmark_node_next(child)) {
            char* rendered = cmark_render_html(child, CMARK_OPT_DEFAULT, m_extensions);
            result += QString::fromUtf8(rendered);
            free(rendered);
        }
        // Only the joined text is trimmed, as spaces at the edge of a single inline count: "a
        // **b** c" comes as "a ", the bold b and " c".
        return styled(result.trimmed());
    }

    // Rendering the children one by one leaves out the quote's own tag, while a quote nested
    // inside keeps its tag.
    QString childrenHtml(cmark_node* node) const {
        QString result;
        for (cmark_node* child = cmark_node_first_child(node); child;
             child = cmark_node_next(child))
            result += html(child) + u'\n';
        return result.trimmed();
    }

    // Matches the tags exactly as cmark writes them, so a tag with other attributes stays
    // unstyled. Angle brackets typed as text arrive escaped and don't match.
    static QString styled(QString html) {
        html.replace(QStringLiteral("<code>"),
                     QStringLiteral("<code style=\"color:#a4b0fe;background-color:rgba(255,255,"
                                    "255,10%);font-family:'Fira Sans'\">"));
        // Rich text ignores the view's link colour; it has to come with the link.
        html.replace(QStringLiteral("<a href="),
                     QStringLiteral("<a style=\"color:#7aa2f7\" href="));
        html.replace(QStringLiteral("<table>"),
                     QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"6\" "
                                    "style=\"border-color:#4a4f5a;border-style:solid;"
                                    "border-collapse:collapse\">"));
        // Qt's rich text has no form controls, so the check boxes of a task list become
        // characters.
        html.replace(QStringLiteral("<input type=\"checkbox\" checked=\"\" disabled=\"\" />"),
                     QStringLiteral("☑"));
        html.replace(QStringLiteral("<input type=\"checkbox\" disabled=\"\" />"),
                     QStringLiteral("☐"));
        return html;
    }

    void fillCode(cmark_node* node, MarkdownBlock& block) const {
        block.type = MarkdownBlockType::Code;
        QString code = QString::fromUtf8(cmark_node_get_literal(node));
        // The literal ends with the newline of the last code line. Only that one is removed, so
        // blank lines at the end of the code stay.
        if (code.endsWith(u'\n'))
            code.chop(1);
        block.code = code;
        int fenceLength = 0, fenceOffset = 0;
        char fenceChar = 0;
        if (!cmark_node_get_fenced(node, &fenceLength, &fenceOffset, &fenceChar))
            return; // an indented block ends with its text
        const QString info = QString::fromUtf8(cmark_node_get_fence_info(node)).trimmed();
        // Only the first word of the info string names the language: "cpp title=x" gives "cpp".
        block.language = info.section(u' ', 0, 0, QString::SectionSkipEmpty);
        const int start = cmark_node_get_start_line(node);
        const int end = cmark_node_get_end_line(node);
        // An unclosed block also gets an end line, that of the end of the text, so the line itself
        // has to be checked. It must lie below the opening line, or a lone opening fence would
        // count as its own closing one.
        block.closed = end > start && isClosingFence(lineText(end), fenceChar, fenceLength);
    }

    // A closing fence has at most three spaces before it, at least as many fence characters as the
    // opening one, and only blanks after it. A block opened with four backticks thus stays open at
    // a line of three.
    static bool isClosingFence(QStringView line, char fenceChar, int fenceLength) {
        qsizetype i = 0;
        while (i < line.size() && i < 3 && line[i] == u' ')
            ++i;
        qsizetype run = 0;
        while (i < line.size() && line[i] == QLatin1Char(fenceChar))
            ++i, ++run;
        if (run < fenceLength)
            return false;
        for (; i < line.size(); ++i)
            if (line[i] != u' ' && line[i] != u'\t')
                return false;
        return true;
    }

    QStringView m_text;
    std::vector<qsizetype> m_lines;
    cmark_llist* m_extensions;
};

// The first and last line of each top-level block. When a table's header row ends a paragraph,
// the table extension turns that paragraph into the table and puts the lines before the header
// in a new paragraph before it: the new paragraph has no lines (0) and the table keeps the
// paragraph's first line. Both are set right from the table's rows, one line each after the
// delimiter row, so a paragraph just above a table is where it is in the text.
std::vector<std::pair<int, int>> blockLines(cmark_node* document) {
    std::vector<std::pair<int, int>> lines;
    for (cmark_node* node = cmark_node_first_child(document); node; node = cmark_node_next(node)) {
        int first = cmark_node_get_start_line(node);
        const int last = cmark_node_get_end_line(node);
        if (qstrcmp(cmark_node_get_type_string(node), "table") == 0) {
            int rows = 0; // the header row and the body rows
            for (cmark_node* row = cmark_node_first_child(node); row; row = cmark_node_next(row))
                ++rows;
            const int header = last - rows;
            if (header > first && !lines.empty() && lines.back().first == 0)
                lines.back() = {first, header - 1};
            first = header;
        }
        lines.emplace_back(first, last);
    }
    return lines;
}

} // namespace

QList<MarkdownBlock> parseMarkdownBlocks(QStringView text, qsizetype offset) {
    ParserPtr parser = gfmParser();
    // Escaping pipes shifts columns but not lines, so line numbers from this copy still hold for
    // `text`, which the builder measures.
    const QByteArray utf8 = boundTableRows(text.toUtf8());
    cmark_parser_feed(parser.get(), utf8.constData(), size_t(utf8.size()));
    NodePtr document(cmark_parser_finish(parser.get()));
    // Taken before defusing, which puts a paragraph without position in place of each HTML
    // block; the top-level blocks keep their order.
    const std::vector<std::pair<int, int>> lines = blockLines(document.get());
    defuseMarkdownTree(document.get());

    const BlockBuilder builder(text, parser.get());
    QList<MarkdownBlock> blocks;
    size_t index = 0;
    for (cmark_node* node = cmark_node_first_child(document.get()); node;
         node = cmark_node_next(node), ++index) {
        const int startLine = lines.at(index).first;
        MarkdownBlock block = builder.build(node, startLine);
        block.sourceStart += offset;
        if (index > 0)
            block.separated = startLine > lines[index - 1].second + 1;
        blocks.append(std::move(block));
    }
    return blocks;
}

// Stops at the last code block even when its code is empty, rather than going on to an earlier
// one.
QString markdownLastCode(QStringView text) {
    const QList<MarkdownBlock> blocks = parseMarkdownBlocks(text);
    for (auto block = blocks.crbegin(); block != blocks.crend(); ++block)
        if (block->type == MarkdownBlockType::Code)
            return block->code;
    return {};
}

QString markdownPlainText(QStringView text) {
    ParserPtr parser = gfmParser();
    const QByteArray utf8 = text.toUtf8();
    cmark_parser_feed(parser.get(), utf8.constData(), size_t(utf8.size()));
    NodePtr document(cmark_parser_finish(parser.get()));
    defuseMarkdownTree(document.get());
    // Width 0 turns wrapping off, so no line breaks are added for length.
    char* rendered = cmark_render_plaintext(document.get(), CMARK_OPT_DEFAULT, 0);
    QString result = QString::fromUtf8(rendered).trimmed();
    free(rendered);
    return result;
}
