#include "markdown_document.h"

#include "markdown_parser.h"

#include <algorithm>

bool mayDefineLinkReference(QStringView text) {
    // A label may go on over the following lines up to a blank one, so "]:" counts on any line
    // after one that opens with "[".
    bool labelOpen = false;
    for (qsizetype start = 0; start <= text.size();) {
        qsizetype end = start;
        while (end < text.size() && text[end] != u'\n' && text[end] != u'\r')
            ++end;
        const QStringView line = text.sliced(start, end - start);
        start = end + (text.sliced(end).startsWith(u"\r\n") ? 2 : 1);
        if (line.trimmed().isEmpty()) {
            labelOpen = false;
            continue;
        }
        qsizetype i = 0;
        // Container markers and indentation may come before the definition.
        while (i < line.size() && QStringView(u" \t>*+-0123456789.)").contains(line[i]))
            ++i;
        if (i < line.size() && line[i] == u'[')
            labelOpen = true;
        else
            i = 0;
        if (labelOpen && line.indexOf(u"]:", i) >= 0)
            return true;
    }
    return false;
}

namespace {

// Where two texts first differ; the length of the shorter one if it begins the other.
qsizetype firstDifference(QStringView a, QStringView b) {
    const qsizetype common = qMin(a.size(), b.size());
    return std::mismatch(a.begin(), a.begin() + common, b.begin()).first - a.begin();
}

} // namespace

// The index of the first block to parse again when the text changes from `changedAt` on, or -1
// when no block can stay. The lines before a block that starts before the change are the same in
// the new text; if the block is also separated from the one before, it began with nothing else
// open, so the text from its start parses alone as it does within the whole text.
qsizetype MarkdownDocument::restartBlock(qsizetype changedAt) const {
    qsizetype first = m_blocks.size() - 1;
    while (first >= 0 && m_blocks[first].sourceStart >= changedAt)
        --first;
    while (first > 0 && !m_blocks[first].separated)
        --first;
    return first;
}

MarkdownDocument::Update MarkdownDocument::setText(const QString& text) {
    if (text == m_text)
        return {m_blocks.size(), false};
    const qsizetype first =
        m_mayDefineReferences ? -1 : restartBlock(firstDifference(m_text, text));
    if (first >= 0) {
        const qsizetype from = m_blocks[first].sourceStart;
        const QStringView tail = QStringView(text).sliced(from);
        if (!mayDefineLinkReference(tail)) {
            const bool separated = m_blocks[first].separated;
            m_text = text;
            m_blocks.resize(first);
            m_blocks.append(parseMarkdownBlocks(tail, from));
            if (first < m_blocks.size())
                m_blocks[first].separated = separated;
            return {first, false};
        }
    }
    m_text = text;
    m_mayDefineReferences = mayDefineLinkReference(text);
    m_blocks = parseMarkdownBlocks(text);
    return {0, true};
}
