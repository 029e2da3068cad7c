#pragma once

#include "frame_meter.h"

#include <QQuickView>
#include <QVariant>
#include <memory>

class QQuickItem;

// The desktop index's chat side (SelectedChatPane) in one offscreen window that stays open, as
// the home frame keeps it: selecting a session replaces the shown chat pane with a new one,
// selecting none shows the empty placeholder.
class SelectedPaneHost {
public:
    explicit SelectedPaneHost(QSize size);
    ~SelectedPaneHost();

    struct Change {
        bool shown = false;   // a frame showed the new chat's newest message
        double ms = 0;        // from the selection to that frame
        double cpuMs = 0;     // the interface thread's CPU time in it
        int framesBefore = 0; // frames swapped before it (the old chat, or a half-built pane)
        int framesOfBoth = 0; // frames in which the old and the new pane were both visible
    };

    // Selects `session` (a session record) and runs the event loop until a swapped frame shows
    // its newest message, for at most a few seconds.
    Change select(const QVariantMap& session);
    // Selects no session and runs the event loop until the placeholder's frame is swapped and
    // the old pane is gone.
    void selectNone();

    QQuickWindow* window() { return &m_view; }
    FrameMeter& frames() { return m_frames; }

private:
    QQuickItem* shownPane() const;

    QQuickView m_view;
    FrameMeter m_frames;
    std::unique_ptr<QQuickItem> m_side;
};
