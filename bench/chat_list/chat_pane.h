#pragma once

#include "frame_meter.h"

#include <QQmlComponent>
#include <QQuickView>
#include <QVariantMap>
#include <memory>

class QQuickItem;

// The chat pane's message list under `from` (a ListView, newest at the bottom); null if none.
QQuickItem* findMessageList(QQuickItem* from);
// Whether the list shows its newest message.
bool newestShown(const QQuickItem* list);

// The desktop chat pane (ChatDest) in one offscreen window that stays open while panes come
// and go, as the home frame keeps its window: the chat comes from Chats, the pane is created
// in the window's scene and ends its chat when it goes.
class ChatPaneHost {
public:
    explicit ChatPaneHost(QSize size);
    ~ChatPaneHost();

    // Opens the chat of `session` in a new pane and runs the event loop until a swapped frame
    // shows its newest message; false when no frame does within a few seconds.
    bool open(const QVariantMap& session);
    void close();

    QQuickWindow* window() { return &m_view; }
    FrameMeter& frames() { return m_frames; }
    // The pane's message list (a ListView, newest at the bottom).
    QQuickItem* list() const { return m_list; }
    bool newestInView() const;
    // Message items the list holds now, and how many of them are shown.
    int messageItems(bool shownOnly) const;

private:
    QQuickView m_view;
    FrameMeter m_frames;
    std::unique_ptr<QQmlComponent> m_component;
    std::unique_ptr<QQuickItem> m_pane;
    QQuickItem* m_list = nullptr;
};
