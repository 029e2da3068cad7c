#pragma once

#include "markdown_block.h"

#include <QList>
#include <QString>
#include <QStringView>

// Parses GitHub Flavored Markdown into its top-level blocks. `offset` is added to every
// block's source start, so a tail of a longer text can be parsed alone.
QList<MarkdownBlock> parseMarkdownBlocks(QStringView text, qsizetype offset = 0);

// The text of a Markdown text as a reader sees it, without its markup: for previews, a quoted
// line and speech. Raw HTML stays as its text.
QString markdownPlainText(QStringView text);

// The code of the last code block of a Markdown text (a fenced one still open included), or an
// empty text when it has none.
QString markdownLastCode(QStringView text);
