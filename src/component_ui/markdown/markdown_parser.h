#pragma once

#include "markdown_block.h"

#include <QList>
#include <QStringView>

// Parses GitHub Flavored Markdown into its top-level blocks. `offset` is added to every
// block's source start, so a tail of a longer text can be parsed alone.
QList<MarkdownBlock> parseMarkdownBlocks(QStringView text, qsizetype offset = 0);
