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

// What copying a selection from `from` to `to` gives: the selected part of every block's
// rendered text (code as written), blocks apart by a blank line, with no Markdown marks
// whether a block is covered whole or in part. A `to` past the last block reaches the end.
QString markdownSelectionSource(QStringView markdown, MarkdownPoint from, MarkdownPoint to);

// The rendered text of one block's view, as its positions count.
QString renderedBlockText(const MarkdownBlock& block);
