#pragma once

#include <QElapsedTimer>
#include <QObject>

class QQuickWindow;

// Counts the frames one window swaps and times each frame's render cycle.
//
// With the software backend the whole frame runs on the interface thread: an update request
// makes the render loop polish the items (the list lays out and creates delegates there),
// sync the scene graph, paint it with QPainter into the backing store and flush it, then emit
// frameSwapped. No signal comes before the polish, so the cycle is timed from the update
// request event itself, seen through an event filter, to frameSwapped. What happens between
// frames (input handling, incubation, animation ticks) is not part of that cycle, which is why
// the callers also measure the interface thread's CPU time from a scroll step to its frame.
class FrameMeter : public QObject {
public:
    explicit FrameMeter(QQuickWindow* window);

    // Runs the event loop until the window swaps a frame it had not swapped before this call;
    // false when none comes within `timeoutMs`.
    bool waitForFrame(int timeoutMs = 5000);
    int swapped() const { return m_swapped; }
    // Wall milliseconds from the last frame's update request to its swap; 0 for a frame that
    // no update request started (the first one after the window is exposed).
    double lastRenderMs() const { return m_lastRenderMs; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QQuickWindow* m_window;
    QElapsedTimer m_cycle;
    double m_lastRenderMs = 0;
    int m_swapped = 0;
};
