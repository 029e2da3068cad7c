/*
 * Derives a text scale from the application font and keeps it current. The constructor takes the
 * first value and installs the event filter, which recomputes it on font changes and signals only
 * a different result.
 */
#include "system_text_size.h"

#include <QEvent>
#include <QGuiApplication>
#include <QJSEngine>
#include <algorithm>

namespace {
constexpr qreal usualPoints = 10;
constexpr qreal pixelsPerPoint = 96.0 / 72.0;
} // namespace

qreal systemTextScale(const QFont& systemFont) {
    // pointSizeF() is -1 for a font sized in pixels; 16 px then gives 12 points, a scale of 1.2.
    const qreal points = systemFont.pointSizeF() > 0 ? systemFont.pointSizeF()
                                                     : systemFont.pixelSize() / pixelsPerPoint;
    if (points <= 0)
        return 1;
    return std::clamp(points / usualPoints, qreal(1), qreal(3));
}

SystemTextSize* SystemTextSize::create(QQmlEngine*, QJSEngine*) {
    static SystemTextSize* size = new SystemTextSize(); // lives for the whole run
    // Keeps the QML engine from deleting the object that the static pointer still holds.
    QJSEngine::setObjectOwnership(size, QJSEngine::CppOwnership);
    return size;
}

SystemTextSize::SystemTextSize()
    : m_scale(systemTextScale(QGuiApplication::font())) {
    qGuiApp->installEventFilter(this);
}

bool SystemTextSize::eventFilter(QObject* watched, QEvent* event) {
    if (watched == qGuiApp && event->type() == QEvent::ApplicationFontChange) {
        const qreal scale = systemTextScale(QGuiApplication::font());
        if (scale != m_scale) {
            m_scale = scale;
            emit scaleChanged();
        }
    }
    return QObject::eventFilter(watched, event);
}
