#pragma once

#include "clipboard.h"
#include "markdown_block.h"
#include "markdown_blocks_model.h"
#include "markdown_parser.h"
#include "markdown_safety.h"
#include "markdown_selection.h"

#include <QObject>
#include <QtQml/qqml.h>
#include <limits>

class QQmlEngine;
class QJSEngine;

// The Markdown core as seen from QML.

struct MarkdownBlocksModelForeign {
    Q_GADGET
    QML_FOREIGN(MarkdownBlocksModel)
    QML_NAMED_ELEMENT(MarkdownBlocks)
};

struct MarkdownBlockTypeForeign {
    Q_GADGET
    QML_FOREIGN(MarkdownBlockType)
    QML_NAMED_ELEMENT(MarkdownBlockType)
    QML_UNCREATABLE("only an enumeration")
};

// Copying, the link check, plain text and the source of a selection for the Markdown view.
class MarkdownActions : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(MarkdownActions)
    QML_SINGLETON

public:
    static MarkdownActions* create(QQmlEngine*, QJSEngine*) { return new MarkdownActions; }
    Q_INVOKABLE void copy(const QString& text) const { copyToClipboard(text); }
    Q_INVOKABLE bool isOpenableLink(const QString& url) const { return ::isOpenableLink(url); }
    Q_INVOKABLE QString plainText(const QString& markdown) const {
        return markdownPlainText(markdown);
    }
    // See markdownSelectionSource; a `toBlock` of -1 reaches the end of the text.
    Q_INVOKABLE QString selectionSource(const QString& markdown, int fromBlock, int fromPosition,
                                        int toBlock, int toPosition) const {
        return markdownSelectionSource(
            markdown, {fromBlock, fromPosition},
            {toBlock < 0 ? std::numeric_limits<int>::max() : toBlock, toPosition});
    }
};
