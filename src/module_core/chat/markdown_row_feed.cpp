/*
 * Keeps a blocks model in step with one property of a row, found by name at run time. A new row or
 * role goes through follow(), which ends in readRow(), where the text is stored and passed on.
 */
#include "markdown_row_feed.h"

void MarkdownRowFeed::setRow(QObject* row) {
    if (row == m_row)
        return;
    m_row = row;
    emit rowChanged();
    follow();
}

void MarkdownRowFeed::setRole(const QString& role) {
    if (role == m_role)
        return;
    m_role = role;
    emit roleChanged();
    follow();
}

void MarkdownRowFeed::setBlocks(MarkdownBlocksModel* blocks) {
    if (blocks == m_blocks)
        return;
    m_blocks = blocks;
    emit blocksChanged();
    // readRow() passes on changes only, so a newly set model gets the present text here.
    if (blocks)
        blocks->setMarkdown(m_text);
}

void MarkdownRowFeed::follow() {
    disconnect(m_changes);
    m_property = {};
    if (m_row) {
        const QMetaObject* type = m_row->metaObject();
        m_property = type->property(type->indexOfProperty(m_role.toUtf8().constData()));
        // Without a notify signal the property is read just once below.
        if (m_property.hasNotifySignal())
            m_changes = connect(m_row, m_property.notifySignal(), this,
                                metaObject()->method(metaObject()->indexOfSlot("readRow()")));
    }
    readRow();
}

void MarkdownRowFeed::readRow() {
    const QString text =
        m_row && m_property.isValid() ? m_property.read(m_row).toString() : QString();
    if (text == m_text)
        return;
    m_text = text;
    if (m_blocks)
        m_blocks->setMarkdown(m_text);
    emit textChanged();
}
