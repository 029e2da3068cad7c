/*
 * Restarts a single-shot timer whenever the application receives one of the watched input events.
 * When the timer runs out, rest() sets the cursor flash time to 0; the next such event or the
 * destructor puts back the value read at construction.
 */
#include "cursor_rest.h"

#include <QEvent>
#include <QGuiApplication>
#include <QStyleHints>

CursorRest::CursorRest(std::chrono::milliseconds idle, QObject* parent)
    : QObject(parent)
    , m_flashTime(QGuiApplication::styleHints()->cursorFlashTime()) {
    m_idle.setSingleShot(true);
    m_idle.setInterval(idle);
    connect(&m_idle, &QTimer::timeout, this, &CursorRest::rest);
    qApp->installEventFilter(this);
    m_idle.start();
}

CursorRest::~CursorRest() {
    wake();
}

bool CursorRest::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::InputMethod:
    case QEvent::MouseButtonPress:
    case QEvent::TouchBegin:
    case QEvent::Wheel:
    case QEvent::FocusIn:
        wake();
        m_idle.start();
        break;
    default:
        break;
    }
    // Events are only observed: the base filter returns false, so they still reach their target.
    return QObject::eventFilter(watched, event);
}

void CursorRest::rest() {
    // With a flash time of 0 from the start, cursors are steady already and there is nothing to
    // restore later.
    if (m_resting || m_flashTime == 0)
        return;
    m_resting = true;
    // A flash time of 0 shows the cursor steadily; text fields follow the change at once.
    QGuiApplication::styleHints()->setCursorFlashTime(0);
}

void CursorRest::wake() {
    if (!m_resting)
        return;
    m_resting = false;
    QGuiApplication::styleHints()->setCursorFlashTime(m_flashTime);
}
