/*
 * Keeps a single current toast whose visibility is simply whether the timer is running.
 */
#include "toasts.h"

#include "logger.h"

#include <QJSEngine>

Toasts::Toasts() {
    m_timer.setSingleShot(true);
    m_timer.setInterval(durationMs);
    // A single-shot timer is already inactive when it fires, so handlers read visible as false.
    connect(&m_timer, &QTimer::timeout, this, &Toasts::currentChanged);
}

Toasts* Toasts::instance() {
    static Toasts* toasts = new Toasts; // lives for the whole process
    return toasts;
}

Toasts* Toasts::create(QQmlEngine*, QJSEngine*) {
    QJSEngine::setObjectOwnership(instance(), QJSEngine::CppOwnership);
    return instance();
}

void Toasts::show(const QString& text, bool red) {
    if (text.isEmpty()) {
        L::w(QStringLiteral("toast传入null值, 略过"));
        return;
    }
    m_text = text;
    m_red = red;
    // Restarts the full 3000 ms: a toast replacing another after 2000 ms stays until 5000 ms.
    m_timer.start();
    emit currentChanged();
}
