#include "block_culler.h"

#include <QQuickWindow>
#include <algorithm>
#include <limits>

namespace {

// The items below which every block is drawn, each counted as often as it was asked for.
QHash<const QObject*, int>& showingAll() {
    static QHash<const QObject*, int> items;
    return items;
}

// The top of the `count`th block from the bottom: the column places the blocks top to bottom
// in the order of its children (the repeater that makes them is among those).
qreal topOfNewest(const QList<QQuickItem*>& blocks, int count) {
    if (count <= 0)
        return std::numeric_limits<qreal>::infinity();
    for (auto block = blocks.crbegin(); block != blocks.crend(); ++block)
        if (!(*block)->inherits("QQuickRepeater") && --count == 0)
            return (*block)->y();
    return -std::numeric_limits<qreal>::infinity();
}

// The child of `column` that holds `item`, if any.
const QQuickItem* blockHolding(const QQuickItem* column, const QQuickItem* item) {
    while (item && item->parentItem() != column)
        item = item->parentItem();
    return item;
}

} // namespace

BlockCullerAttached::BlockCullerAttached(QObject* owner)
    : QObject(owner)
    , m_owner(owner) {}

// Its owner is going (it is the owner's child): the owner counts by its address alone now.
BlockCullerAttached::~BlockCullerAttached() {
    if (m_showsAll)
        BlockCuller::showAllBelow(m_owner, false);
}

void BlockCullerAttached::setShowsAll(bool showsAll) {
    if (showsAll == m_showsAll)
        return;
    m_showsAll = showsAll;
    BlockCuller::showAllBelow(m_owner, showsAll);
    emit showsAllChanged();
}

BlockCuller::ShowingAll::ShowingAll(const QQuickItem* item)
    : m_item(item) {
    showAllBelow(m_item, true);
}

BlockCuller::ShowingAll::~ShowingAll() {
    showAllBelow(m_item, false);
}

void BlockCuller::showAllBelow(const QObject* item, bool shown) {
    if (!item)
        return;
    QHash<const QObject*, int>& items = showingAll();
    if (shown) {
        ++items[item];
        // The next frame must draw what was taken out below it.
        if (const auto* quickItem = qobject_cast<const QQuickItem*>(item);
            quickItem && quickItem->window())
            quickItem->window()->update();
    } else if (auto found = items.find(item); found != items.end() && --found.value() <= 0) {
        items.erase(found);
    }
}

BlockCullerAttached* BlockCuller::qmlAttachedProperties(QObject* object) {
    return new BlockCullerAttached(object);
}

BlockCuller::BlockCuller(QObject* parent)
    : QObject(parent) {}

BlockCuller::~BlockCuller() {
    disconnect(m_frame);
}

void BlockCuller::setColumn(QQuickItem* column) {
    if (column == m_column)
        return;
    if (m_column) {
        showEverything();
        disconnect(m_column, nullptr, this, nullptr);
    }
    m_column = column;
    if (m_column)
        connect(m_column, &QQuickItem::windowChanged, this, &BlockCuller::watchWindow);
    watchWindow();
    emit columnChanged();
}

void BlockCuller::setKeptLast(int count) {
    if (count == m_keptLast)
        return;
    m_keptLast = count;
    emit keptLastChanged();
}

void BlockCuller::watchWindow() {
    QQuickWindow* window = m_column ? m_column->window() : nullptr;
    if (window == m_window)
        return;
    disconnect(m_frame);
    m_window = window;
    // Emitted on this thread once the frame's items are polished (laid out), before the scene
    // graph takes their state: what changes here is drawn in this frame.
    if (m_window)
        m_frame = connect(m_window, &QQuickWindow::afterAnimating, this, &BlockCuller::cull);
}

bool BlockCuller::showsAll() const {
    const QHash<const QObject*, int>& items = showingAll();
    if (items.isEmpty())
        return false;
    for (const QQuickItem* item = m_column; item; item = item->parentItem())
        if (items.contains(item))
            return true;
    return false;
}

void BlockCuller::cull() {
    if (!m_column || !m_window)
        return;
    if (showsAll()) {
        showEverything();
    } else {
        // What the window shows of the column, top to bottom in the scene: the window less
        // what clipping ancestors cut off.
        qreal top = 0;
        qreal bottom = m_window->height();
        for (const QQuickItem* item = m_column->parentItem(); item; item = item->parentItem()) {
            if (!item->clip())
                continue;
            const QRectF clipped = item->mapRectToScene(item->clipRect());
            top = std::max(top, clipped.top());
            bottom = std::min(bottom, clipped.bottom());
        }
        bottom = std::max(top, bottom); // clipped away: near the clip's edge
        const qreal margin = m_window->height();
        const QRectF near = m_column->mapRectFromScene(
            QRectF(0, top - margin, m_window->width(), bottom - top + 2 * margin));
        const QQuickItem* focused = blockHolding(m_column, m_window->activeFocusItem());
        const QList<QQuickItem*> blocks = m_column->childItems();
        const qreal newestTop = topOfNewest(blocks, m_keptLast);
        for (QQuickItem* block : blocks) {
            const bool inReach =
                block->y() < near.bottom() && block->y() + block->height() > near.top();
            if (inReach || block->y() >= newestTop || block == focused)
                showContent(block);
            else
                hideContent(block);
        }
    }
}

// The content leaves the block's item tree, not only the view: an item merely made invisible
// keeps its nodes in the scene graph, which the renderer still walks on every frame.
void BlockCuller::hideContent(QQuickItem* block) {
    if (m_taken.contains(block) || block->inherits("QQuickRepeater"))
        return;
    const QList<QQuickItem*> children = block->childItems();
    if (children.isEmpty())
        return;
    QList<QPointer<QQuickItem>> taken;
    for (QQuickItem* child : children) {
        child->setParentItem(nullptr);
        taken.append(child);
    }
    m_taken.insert(block, taken);
    connect(block, &QObject::destroyed, this, [this, block] { m_taken.remove(block); });
}

void BlockCuller::showContent(QQuickItem* block) {
    const auto found = m_taken.find(block);
    if (found == m_taken.end())
        return;
    for (const QPointer<QQuickItem>& child : found.value())
        if (child)
            child->setParentItem(block); // in their order, so they stack as before
    m_taken.erase(found);
    disconnect(block, &QObject::destroyed, this, nullptr);
}

void BlockCuller::showEverything() {
    const QList<QQuickItem*> blocks = m_taken.keys();
    for (QQuickItem* block : blocks)
        showContent(block);
}
