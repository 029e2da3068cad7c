/*
 * Lays out positioners from the leaves up; a hidden item is skipped with everything beneath it.
 */
#include "layout_settler.h"

void LayoutSettler::settle(QQuickItem* item) {
    if (!item || !item->isVisible())
        return;
    const QList<QQuickItem*> children = item->childItems();
    for (QQuickItem* child : children)
        settle(child);
    if (item->inherits("QQuickBasePositioner"))
        item->ensurePolished();
}
