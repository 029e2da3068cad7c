#pragma once

#include "code_highlighter.h"
#include "markdown_document.h"

#include <QAbstractListModel>
#include <vector>

// The blocks of one Markdown text as rows. A new text changes only the rows whose blocks
// changed, so a view re-lays out just the growing end of a streamed answer. A closed code
// block is highlighted once, when it first appears closed.
class MarkdownBlocksModel : public QAbstractListModel {
    Q_OBJECT
    Q_PROPERTY(QString markdown READ markdown WRITE setMarkdown NOTIFY markdownChanged)

public:
    enum Role {
        BlockTypeRole = Qt::UserRole + 1,
        RichTextRole,
        CodeRole,
        LanguageRole,
        ClosedRole,
        LevelRole,
        HighlightedRole,
    };
    Q_ENUM(Role)

    explicit MarkdownBlocksModel(QObject* parent = nullptr);

    QString markdown() const { return m_document.text(); }
    void setMarkdown(const QString& markdown);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    const MarkdownBlock& block(int row) const { return m_rows[size_t(row)].block; }

    // A rough height of the blocks laid out `width` wide with `spacing` between them and
    // `codeMargins` above and below each code frame, for a view that builds them over later
    // frames: close enough that what is around it hardly moves when the built blocks come.
    Q_INVOKABLE qreal estimatedHeight(qreal width, qreal spacing, qreal codeMargins) const;

signals:
    void markdownChanged();

private:
    struct Row {
        MarkdownBlock block;
        QString highlighted; // a code block's rich text, growing with it
        CodeHtmlProgress highlighting;
    };
    static Row rowFor(const MarkdownBlock& block, CodeHtmlProgress highlighting = {});

    MarkdownDocument m_document;
    std::vector<Row> m_rows;
};
