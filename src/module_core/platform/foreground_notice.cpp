/*
 * Turns Qt's application state changes into one signal per return: a state other than active sets
 * m_wasAway, and the next active state clears it and emits cameToForeground().
 */
#include "foreground_notice.h"

#include <QGuiApplication>

ForegroundNotice* ForegroundNotice::instance() {
    static ForegroundNotice* notice = new ForegroundNotice(); // lives for the whole run
    return notice;
}

ForegroundNotice::ForegroundNotice() {
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState state) {
                // Several such states in a row, say inactive and then suspended, still lead to a
                // single signal.
                if (state != Qt::ApplicationActive) {
                    m_wasAway = true;
                } else if (m_wasAway) {
                    m_wasAway = false;
                    emit cameToForeground();
                }
            });
}
