#include "markdown_document.h"

#include "markdown_parser.h"

bool mayDefineLinkReference(QStringView text) {
    for (QStringView line : text.tokenize(u'\n')) {
        qsizetype i = 0;
        // Container markers and indentation may come before the definition.
        while (i < line.size() && QStringView(u" \t>*+-0123456789.)").contains(line[i]))
            ++i;
        if (i < line.size() && line[i] == u'[' && line.indexOf(u"]:", i) > i)
            return true;
    }
    return false;
}

MarkdownDocument::Update MarkdownDocument::setText(const QString& text) {
    if (text == m_text)
        return {m_blocks.size(), false};
    const bool extends = !m_blocks.isEmpty() && !m_mayDefineReferences && text.startsWith(m_text);
    if (extends) {
        qsizetype first = m_blocks.size() - 1;
        while (first > 0 && !m_blocks[first].separated)
            --first;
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
