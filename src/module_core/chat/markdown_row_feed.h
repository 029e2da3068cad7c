#pragma once

#include "markdown_blocks_model.h"

#include <QMetaProperty>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

// Feeds a Markdown view's blocks from a property of another object, in C++ only: a view's
// delegate hands it its `model` object, whose properties are the row's roles. Handed through a
// QML string instead, every streamed line of an answer would leave a copy of the whole text in
// the script heap, which its collector then walks the more often the longer the answer.
class MarkdownRowFeed : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject* row READ row WRITE setRow NOTIFY rowChanged)
    // The row's property holding the Markdown text.
    Q_PROPERTY(QString role READ role WRITE setRole NOTIFY roleChanged)
    Q_PROPERTY(MarkdownBlocksModel* blocks READ blocks WRITE setBlocks NOTIFY blocksChanged)
    // The text's length, and the text itself: read only where it is wanted (a binding that
    // reads `text` takes a copy into the script heap each time it changes).
    Q_PROPERTY(int length READ length NOTIFY textChanged)
    Q_PROPERTY(QString text READ text NOTIFY textChanged)

public:
    using QObject::QObject;

    QObject* row() const { return m_row; }
    void setRow(QObject* row);
    QString role() const { return m_role; }
    void setRole(const QString& role);
    MarkdownBlocksModel* blocks() const { return m_blocks; }
    void setBlocks(MarkdownBlocksModel* blocks);
    int length() const { return int(m_text.size()); }
    QString text() const { return m_text; }

signals:
    void rowChanged();
    void roleChanged();
    void blocksChanged();
    void textChanged();

private slots:
    void readRow();

private:
    void follow();

    QPointer<QObject> m_row;
    QPointer<MarkdownBlocksModel> m_blocks;
    QMetaObject::Connection m_changes;
    QMetaProperty m_property;
    QString m_role = QStringLiteral("text");
    QString m_text;
};
