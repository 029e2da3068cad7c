#pragma once

#include "markdown_block.h"

#include <QList>
#include <QString>

// The blocks of a text that usually changes only at its end, as a streamed answer does (which
// may also end in a cursor that moves on). A new text is parsed again only from the last block
// that starts before the point where it first differs from the previous one, going back over
// blocks not separated from the block before; a text sharing no such block is parsed afresh.
// Either way the blocks equal those of parsing the whole text.
class MarkdownDocument {
public:
    struct Update {
        // Blocks before this index are the same objects as before the update.
        qsizetype firstReparsed = 0;
        bool afresh = false;
    };

    Update setText(const QString& text);

    const QString& text() const { return m_text; }
    const QList<MarkdownBlock>& blocks() const { return m_blocks; }

private:
    qsizetype restartBlock(qsizetype changedAt) const;

    QString m_text;
    QList<MarkdownBlock> m_blocks;
    // A link reference definition may give meaning to links anywhere in the text, so once the
    // text may hold one, every update parses the whole text.
    bool m_mayDefineReferences = false;
};

// Whether `text` could hold a link reference definition ("[name]: address"), also inside
// quotes and list items, and with a name that goes on over several lines.
bool mayDefineLinkReference(QStringView text);
