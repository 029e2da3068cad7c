#pragma once

#include "markdown_block.h"

// How tall the view's delegate of `block` will be laid out `width` wide, from its text alone
// and without laying it out: a few percent off is fine, the point is to be cheap. Code frames
// get `codeMargins` above and below.
qreal estimatedBlockHeight(const MarkdownBlock& block, qreal width, qreal codeMargins);
