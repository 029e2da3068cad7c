/*
 * Turns a selection back into text by parsing the Markdown again and cutting the blocks' rendered
 * text at its two points, which fits only if the view counts blocks and positions in the same way.
 */
#include "markdown_selection.h"

#include "markdown_parser.h"

#include <QTextDocument>

QString renderedBlockText(const MarkdownBlock& block) {
    switch (block.type) {
    case MarkdownBlockType::Code:
        return block.code;
    case MarkdownBlockType::Rule:
        return {};
    default: {
        // Positions count shown characters, so tags and entities have to be resolved first.
        QTextDocument document;
        document.setHtml(block.text);
        return document.toPlainText();
    }
    }
}

QString markdownSelectionSource(QStringView markdown, MarkdownPoint from, MarkdownPoint to) {
    const QList<MarkdownBlock> blocks = parseMarkdownBlocks(markdown);
    QStringList parts;
    // For a `to` past the last block no index equals to.block, so the last block is taken to its
    // end. Without blocks this is -1 and the loop doesn't run.
    const int last = std::min<int>(to.block, int(blocks.size()) - 1);
    for (int index = std::max(from.block, 0); index <= last; ++index) {
        const MarkdownBlock& block = blocks.at(index);
        const QString rendered = renderedBlockText(block);
        const int start =
            index == from.block ? std::clamp(from.position, 0, int(rendered.size())) : 0;
        const int end = index == to.block ? std::clamp(to.position, 0, int(rendered.size()))
                                          : int(rendered.size());
        // What is copied is what was seen: the text as shown, never its Markdown marks.
        if (end > start)
            parts.append(rendered.sliced(start, end - start));
    }
    return parts.join(QStringLiteral("\n\n"));
}
