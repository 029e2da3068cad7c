#pragma once

#include <QString>

// Rich text for a Text item from HTML the service sends. Only paragraphs, line breaks, emphasis
// (b, strong, i, em) and links whose address the link opener accepts are kept; every other tag
// is dropped with its attributes, the content of script, style and similar elements is dropped
// whole, and all other text is shown as text. Nothing else of the input is interpreted.
QString restrictedHtml(const QString& html);
