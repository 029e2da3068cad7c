#pragma once

#include <QObject>
#include <QString>

// Kinds of the top-level blocks an answer is split into; views pick their delegate by it.
// A QObject only to carry the enumeration to QML.
class MarkdownBlockType : public QObject {
    Q_OBJECT
public:
    enum Type { Paragraph, Heading, List, Quote, Table, Code, Rule };
    Q_ENUM(Type)
};

// One top-level block of a Markdown text. `text` is rich text for the text delegates; code
// blocks carry their raw code instead, without fences and language tag.
struct MarkdownBlock {
    MarkdownBlockType::Type type = MarkdownBlockType::Paragraph;
    QString text;
    QString language;
    QString code;
    // False only for a fenced code block whose closing fence has not arrived yet.
    bool closed = true;
    int level = 0; // heading level
    // Where the block's first line starts in the whole text (UTF-16 units); the incremental
    // update parses again from here.
    qsizetype sourceStart = 0;
    // Whether the block before ended before this block's first line: across a blank line, or
    // an HTML block on its closing line. Blocks not so separated may still merge as text
    // arrives (a table takes the next line as its row), so the incremental update parses them
    // again together. A list or indented code ends only at the next block's first line, blank
    // lines included, so the block after one is never separated.
    bool separated = true;

    bool operator==(const MarkdownBlock&) const = default;
};
