#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqml.h>

class QQuickWindow;

// `BlockCuller.showsAll: true` on an item: every block below it is drawn whole, as where a
// picture is taken of more than the window shows.
class BlockCullerAttached : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool showsAll READ showsAll WRITE setShowsAll NOTIFY showsAllChanged)
    QML_ANONYMOUS

public:
    explicit BlockCullerAttached(QObject* owner);
    ~BlockCullerAttached() override;
    bool showsAll() const { return m_showsAll; }
    void setShowsAll(bool showsAll);

signals:
    void showsAllChanged();

private:
    const QObject* m_owner;
    bool m_showsAll = false;
};

// Takes the content out of a column's blocks that lie more than a window's height outside what
// the window shows (through every clipping ancestor), so the scene graph neither keeps nor walks
// their nodes on each frame; the blocks themselves stay, and with them the column's layout. The
// content is put back in its order when the block comes near again, so it must reach its block
// by id, never as `parent`. It looks once per frame, after the frame's layout and before it is
// drawn, so a block scrolled into view is drawn in that very frame. The newest blocks, which an
// answer grows into, always show, and so does a block holding the focus.
class BlockCuller : public QObject {
    Q_OBJECT
    Q_PROPERTY(QQuickItem* column READ column WRITE setColumn NOTIFY columnChanged)
    Q_PROPERTY(int keptLast READ keptLast WRITE setKeptLast NOTIFY keptLastChanged)
    QML_ELEMENT
    QML_ATTACHED(BlockCullerAttached)

public:
    explicit BlockCuller(QObject* parent = nullptr);
    ~BlockCuller() override;

    QQuickItem* column() const { return m_column; }
    void setColumn(QQuickItem* column);
    int keptLast() const { return m_keptLast; }
    void setKeptLast(int count);

    static BlockCullerAttached* qmlAttachedProperties(QObject* object);

    // While one lives, every block below `item` is drawn whole (a picture taken of it).
    class ShowingAll {
    public:
        explicit ShowingAll(const QQuickItem* item);
        ~ShowingAll();
        ShowingAll(const ShowingAll&) = delete;
        ShowingAll& operator=(const ShowingAll&) = delete;

    private:
        const QQuickItem* m_item;
    };

    static void showAllBelow(const QObject* item, bool shown);

signals:
    void columnChanged();
    void keptLastChanged();

private:
    void watchWindow();
    void cull();
    bool showsAll() const;
    void hideContent(QQuickItem* block);
    void showContent(QQuickItem* block);
    void showEverything();

    QPointer<QQuickItem> m_column;
    QPointer<QQuickWindow> m_window;
    QMetaObject::Connection m_frame;
    int m_keptLast = 2;
    // The blocks whose content is taken out, with that content in its order.
    QHash<QQuickItem*, QList<QPointer<QQuickItem>>> m_taken;
};
