#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <functional>

class QQuickWindow;

// Hands changes to a window's views at most once per frame: a change asked for while the
// window has not yet drawn the previous one waits for that frame, and all changes that waited
// are applied together (the apply reads the state then, so the last one wins).
class FrameFold : public QObject {
    Q_OBJECT

public:
    explicit FrameFold(std::function<void()> apply, QObject* parent = nullptr);

    // Without a window every change is applied at once.
    void setWindow(QQuickWindow* window);
    QQuickWindow* window() const { return m_window; }
    // The least time from one apply to the next while there is a window, in milliseconds.
    void setMinimumGap(int ms) { m_minimumGap = ms; }

    void request();
    // Applies what waits now, say before the rows it names move.
    void flush();
    bool pending() const { return m_pending; }

private:
    void frameDrawn();

    std::function<void()> m_apply;
    QPointer<QQuickWindow> m_window;
    QMetaObject::Connection m_frames;
    // A change that draws nothing (its row is out of view) brings no frame: what waits then
    // goes after a while rather than never.
    QTimer m_noFrame;
    int m_minimumGap = 0;
    QTimer m_gap;
    QElapsedTimer m_sinceApply;
    bool m_awaitingFrame = false;
    bool m_pending = false;
};
