#pragma once

#include "markdown_block.h"

#include <QString>
#include <QStringView>

// Where a selection in a rendered Markdown text begins or ends: a block (as the parser splits
// the text) and a position in that block's rendered text.
struct MarkdownPoint {
    int block = 0;
    int position = 0;
};

// What copying a selection from `from` to `to` gives: the Markdown source of every block the
// selection covers whole, the rendered text of a block it covers in part, blocks apart by a
// blank line. A `to` past the last block reaches the end of the text.
QString markdownSelectionSource(QStringView markdown, MarkdownPoint from, MarkdownPoint to);

// The rendered text of one block's view, as its positions count.
QString renderedBlockText(const MarkdownBlock& block);
