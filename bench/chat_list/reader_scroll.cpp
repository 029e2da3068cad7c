#include "reader_scroll.h"

#include "chat_pane.h"
#include "cpu_clock.h"

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QQuickItem>
#include <QWheelEvent>
#include <algorithm>

namespace {

// A brisk flick: 120 px per frame is about 7,000 px a second at 60 frames a second.
constexpr int stepPixels = 120;
constexpr int eventsPerFlick = 24;
constexpr int eventIntervalMs = 16;
// Far more steps and time than either list needs; a list that never reaches its end stops here.
constexpr int maxSteps = 20000;
constexpr int maxLegMs = 180000;

class Touchpad {
public:
    explicit Touchpad(ChatPaneHost& pane)
        : m_pane(pane) {
        QQuickItem* list = pane.list();
        m_at = list->mapToScene(QPointF(list->width() / 2, list->height() / 2));
    }
    // Positive deltas move the content down, towards the oldest message at the top.
    void send(Qt::ScrollPhase phase, int delta) {
        QWheelEvent event(m_at, m_pane.window()->mapToGlobal(m_at), QPoint(0, delta),
                          QPoint(0, delta), Qt::NoButton, Qt::NoModifier, phase, false,
                          Qt::MouseEventSynthesizedBySystem);
        m_clock += eventIntervalMs;
        event.setTimestamp(m_clock);
        QGuiApplication::sendEvent(m_pane.window(), &event);
    }

private:
    ChatPaneHost& m_pane;
    QPointF m_at;
    quint64 m_clock = 1000;
};

// Flicks towards the oldest (direction 1) or the newest (-1) message until the list is there;
// false when a flick no longer moves it, or the steps or the time run out, before that.
bool scrollTo(ChatPaneHost& pane, int direction, ScrollRun& run, int& steps) {
    QQuickItem* list = pane.list();
    const char* const atEnd = direction > 0 ? "atYBeginning" : "atYEnd";
    const auto arrived = [&] { return list->property(atEnd).toBool(); };
    Touchpad touchpad(pane);
    bool leftNewest = false;
    const auto measureFrame = [&](double start) {
        run.stepMs.push_back((threadCpuSeconds() - start) * 1e3);
        run.renderMs.push_back(pane.frames().lastRenderMs());
        run.mostItems = std::max(run.mostItems, pane.messageItems(false));
        const bool newestShown = pane.newestInView();
        if (direction > 0 && leftNewest && newestShown)
            ++run.snapsToNewest;
        leftNewest = leftNewest || !newestShown;
    };
    const QDeadlineTimer deadline(maxLegMs);
    while (steps < maxSteps && !deadline.hasExpired() && !arrived()) {
        bool moved = false;
        touchpad.send(Qt::ScrollBegin, 0);
        for (int event = 0; event < eventsPerFlick && !arrived(); ++event) {
            const double start = threadCpuSeconds();
            const qreal from = list->property("contentY").toReal();
            touchpad.send(Qt::ScrollUpdate, direction * stepPixels);
            // The first events of a flick only start the drag: no move, no frame.
            if (list->property("contentY").toReal() == from)
                continue;
            if (!pane.frames().waitForFrame())
                break;
            measureFrame(start);
            moved = true;
            ++steps;
        }
        touchpad.send(Qt::ScrollEnd, 0);
        // Back within bounds and at rest before the next flick; those frames are shown too.
        for (double start = threadCpuSeconds();
             list->property("moving").toBool() && pane.frames().waitForFrame();
             start = threadCpuSeconds())
            measureFrame(start);
        if (!moved)
            break;
    }
    return arrived();
}

} // namespace

ScrollRun scrollEndToEnd(ChatPaneHost& pane) {
    ScrollRun run;
    int steps = 0;
    run.reachedOldest = scrollTo(pane, 1, run, steps);
    run.reachedNewest = scrollTo(pane, -1, run, steps);
    return run;
}
