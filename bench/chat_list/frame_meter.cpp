/*
 * Times a window's frames by starting a clock in an event filter on the update request and reading
 * it when the frame is swapped; waiting for a frame spins a local event loop until the swap count
 * changes.
 */
#include "frame_meter.h"

#include <QEvent>
#include <QEventLoop>
#include <QQuickWindow>
#include <QTimer>

FrameMeter::FrameMeter(QQuickWindow* window)
    : m_window(window) {
    window->installEventFilter(this);
    connect(window, &QQuickWindow::frameSwapped, this, [this] {
        m_lastRenderMs = m_cycle.isValid() ? double(m_cycle.nsecsElapsed()) / 1e6 : 0;
        // A swap with no update request before it then reads 0, not the time since an older
        // request.
        m_cycle.invalidate();
        ++m_swapped;
    });
}

bool FrameMeter::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_window && event->type() == QEvent::UpdateRequest)
        m_cycle.start();
    // The event is only observed; returning true would keep the window from rendering.
    return false;
}

bool FrameMeter::waitForFrame(int timeoutMs) {
    const int before = m_swapped;
    QEventLoop loop;
    const auto swappedConnection =
        connect(m_window, &QQuickWindow::frameSwapped, &loop, &QEventLoop::quit);
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    if (m_swapped == before)
        loop.exec();
    disconnect(swappedConnection);
    return m_swapped != before;
}
