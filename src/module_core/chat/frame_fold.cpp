#include "frame_fold.h"

#include <QQuickWindow>

namespace {

// Long enough for a frame of a slow machine, short enough that a change out of view still
// shows when scrolled to.
constexpr int noFrameMs = 100;

} // namespace

FrameFold::FrameFold(std::function<void()> apply, QObject* parent)
    : QObject(parent)
    , m_apply(std::move(apply)) {
    m_noFrame.setSingleShot(true);
    m_noFrame.setInterval(noFrameMs);
    connect(&m_noFrame, &QTimer::timeout, this, &FrameFold::frameDrawn);
    m_gap.setSingleShot(true);
    connect(&m_gap, &QTimer::timeout, this, [this] {
        if (m_pending && !m_awaitingFrame)
            request();
    });
}

void FrameFold::setWindow(QQuickWindow* window) {
    if (window == m_window)
        return;
    flush();
    disconnect(m_frames);
    m_window = window;
    m_awaitingFrame = false;
    m_noFrame.stop();
    // Queued: a threaded renderer tells of its frames from its own thread.
    if (window)
        m_frames = connect(window, &QQuickWindow::frameSwapped, this, &FrameFold::frameDrawn,
                           Qt::QueuedConnection);
}

void FrameFold::request() {
    if (m_awaitingFrame || m_gap.isActive()) {
        m_pending = true;
        return;
    }
    const bool paced = m_window && m_window->isVisible();
    const qint64 since = m_sinceApply.isValid() ? m_sinceApply.elapsed() : m_minimumGap;
    if (paced && since < m_minimumGap) {
        m_pending = true;
        m_gap.start(int(m_minimumGap - since));
        return;
    }
    m_pending = false;
    m_apply();
    m_sinceApply.start();
    if (paced) {
        m_awaitingFrame = true;
        m_noFrame.start();
    }
}

void FrameFold::flush() {
    if (!m_pending)
        return;
    m_pending = false;
    m_apply();
}

void FrameFold::frameDrawn() {
    m_awaitingFrame = false;
    m_noFrame.stop();
    if (m_pending && !m_gap.isActive())
        request();
}
