/*
 * Presents the blocks of a Markdown text as list rows and keeps those rows in step as the text
 * changes. New text goes to the document, which parses it and tells from which block on it parsed
 * again; the rows from there are compared with the blocks, and views are told of the differences
 * alone. Code rows also carry their coloured HTML and the progress behind it, so that a growing
 * block need not be coloured afresh.
 */
#include "markdown_blocks_model.h"

#include "code_highlighter.h"
#include "markdown_height_estimate.h"

#include <algorithm>

MarkdownBlocksModel::MarkdownBlocksModel(QObject* parent)
    : QAbstractListModel(parent) {}

MarkdownBlocksModel::Row MarkdownBlocksModel::rowFor(const MarkdownBlock& block,
                                                     CodeHtmlProgress highlighting) {
    Row row{block, {}, std::move(highlighting)};
    // An open block is coloured too: it may still be growing (only its new lines are coloured
    // then), or never close (a stopped answer).
    if (block.type == MarkdownBlockType::Code)
        row.highlighted = CodeHighlighter::toHtml(block.code, block.language, CodeTheme::a11yDark(),
                                                  &row.highlighting);
    return row;
}

void MarkdownBlocksModel::setMarkdown(const QString& markdown) {
    if (markdown == m_document.text())
        return;
    const MarkdownDocument::Update update = m_document.setText(markdown);
    const QList<MarkdownBlock>& blocks = m_document.blocks();
    // Rows that exist both before and after. With 3 rows, 5 blocks and parsing from block 2, row 2
    // is compared and rows 3 and 4 are inserted below.
    const qsizetype kept = qMin(qsizetype(m_rows.size()), blocks.size());

    for (qsizetype i = update.firstReparsed; i < kept; ++i) {
        Row& row = m_rows[size_t(i)];
        // The comparison includes sourceStart, so a block that merely moved within the text counts
        // as changed too.
        if (row.block == blocks[i])
            continue;
        if (row.block.type == blocks[i].type) {
            // The old row's progress is moved into the new one; without it a growing code block
            // would be coloured from its first line at each update.
            row = rowFor(blocks[i], std::move(row.highlighting));
            emit dataChanged(index(int(i)), index(int(i)));
            continue;
        }
        // Views pick a row's delegate by its kind only when they create it, so a block that
        // changes kind ("``" growing into a fence) comes as a new row.
        beginRemoveRows({}, int(i), int(i));
        // The change has to lie between the begin and end calls, and removal must be finished
        // before the insertion begins, as views follow the row count through these signals.
        m_rows.erase(m_rows.begin() + i);
        endRemoveRows();
        beginInsertRows({}, int(i), int(i));
        m_rows.insert(m_rows.begin() + i, rowFor(blocks[i]));
        endInsertRows();
    }
    if (blocks.size() > kept) {
        beginInsertRows({}, int(kept), int(blocks.size() - 1));
        for (qsizetype i = kept; i < blocks.size(); ++i)
            m_rows.push_back(rowFor(blocks[i]));
        endInsertRows();
    } else if (qsizetype(m_rows.size()) > kept) {
        beginRemoveRows({}, int(kept), int(m_rows.size() - 1));
        m_rows.resize(size_t(kept));
        endRemoveRows();
    }
    emit markdownChanged();
}

qreal MarkdownBlocksModel::estimatedHeight(qreal width, qreal spacing, qreal codeMargins) const {
    qreal height = 0;
    for (const Row& row : m_rows)
        height += estimatedBlockHeight(row.block, width, codeMargins);
    // n blocks have n - 1 gaps; the maximum keeps an empty model at 0 instead of minus one
    // spacing.
    return height + spacing * std::max<qreal>(0, qreal(m_rows.size()) - 1);
}

int MarkdownBlocksModel::rowCount(const QModelIndex& parent) const {
    // A flat list: a row has no children, so a valid parent has 0 rows.
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant MarkdownBlocksModel::data(const QModelIndex& index, int role) const {
    // Rejects an invalid or out-of-range index before it is used to reach into m_rows.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Row& row = m_rows[size_t(index.row())];
    switch (role) {
    case BlockTypeRole:
        return int(row.block.type);
    case RichTextRole:
        return row.block.text;
    case CodeRole:
        return row.block.code;
    case LanguageRole:
        return row.block.language;
    case ClosedRole:
        return row.block.closed;
    case LevelRole:
        return row.block.level;
    case HighlightedRole:
        return row.highlighted;
    default:
        return {};
    }
}

QHash<int, QByteArray> MarkdownBlocksModel::roleNames() const {
    return {{BlockTypeRole, "blockType"},    {RichTextRole, "richText"}, {CodeRole, "code"},
            {LanguageRole, "language"},      {ClosedRole, "closed"},     {LevelRole, "level"},
            {HighlightedRole, "highlighted"}};
}
