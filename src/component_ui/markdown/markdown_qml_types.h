#pragma once

#include "clipboard.h"
#include "markdown_block.h"
#include "markdown_blocks_model.h"
#include "markdown_safety.h"

#include <QObject>
#include <QtQml/qqml.h>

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

// Clipboard.copy(text) and the link check of the Markdown view.
class MarkdownActions : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(MarkdownActions)
    QML_SINGLETON

public:
    static MarkdownActions* create(QQmlEngine*, QJSEngine*) { return new MarkdownActions; }
    Q_INVOKABLE void copy(const QString& text) const { copyToClipboard(text); }
    Q_INVOKABLE bool isOpenableLink(const QString& url) const { return ::isOpenableLink(url); }
};
