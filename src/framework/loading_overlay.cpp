/*
 * A use count decides visibility: the first show starts the ticker and the last hide stops it.
 * Each tick raises a counter from which text() derives its trailing dots.
 */
#include "loading_overlay.h"

#include <QJSEngine>

LoadingOverlay::LoadingOverlay() {
    m_ticker.setInterval(tickMs);
    connect(&m_ticker, &QTimer::timeout, this, [this] {
        ++m_counter;
        emit textChanged();
    });
}

LoadingOverlay* LoadingOverlay::instance() {
    static LoadingOverlay* overlay = new LoadingOverlay; // lives for the whole process
    return overlay;
}

LoadingOverlay* LoadingOverlay::create(QQmlEngine*, QJSEngine*) {
    QJSEngine::setObjectOwnership(instance(), QJSEngine::CppOwnership);
    return instance();
}

void LoadingOverlay::show(const QString& text) {
    m_text = text.isEmpty() ? defaultText : text;
    // The count rises before the signal, so visible() already reads true. For show, show, hide,
    // hide it runs 1, 2, 1, 0 and visibleChanged fires at the first and last step; a nested show
    // replaces the text but keeps the dots running.
    if (m_users++ == 0) {
        m_counter = 0;
        m_ticker.start();
        emit visibleChanged();
    }
    emit textChanged();
}

void LoadingOverlay::hide() {
    if (m_users == 0)
        return;
    if (--m_users == 0) {
        m_ticker.stop();
        emit visibleChanged();
    }
}

QString LoadingOverlay::text() const {
    // Counter 7 gives 7 % 5 = 2 dots after the text.
    return m_text + QString(dots(), u'.');
}
