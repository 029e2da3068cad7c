/*
 * Tracks keyboard or pointer use through one application-wide event filter on a single object
 * shared by C++ and QML.
 */
#include "input_mode.h"

#include <QEvent>
#include <QGuiApplication>
#include <QJSEngine>

InputMode* InputMode::instance() {
    static InputMode* mode = new InputMode(); // lives for the whole run
    return mode;
}

InputMode* InputMode::create(QQmlEngine*, QJSEngine*) {
    // Without this the QML engine could delete the object while instance() still hands it out.
    QJSEngine::setObjectOwnership(instance(), QJSEngine::CppOwnership);
    return instance();
}

InputMode::InputMode() {
    // The application object must exist before the first instance() call, as the filter is
    // installed only here.
    if (qGuiApp)
        qGuiApp->installEventFilter(this);
}

bool InputMode::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
        setKeyboard(true);
        break;
    case QEvent::MouseButtonPress:
    case QEvent::TouchBegin:
    case QEvent::TabletPress:
        setKeyboard(false);
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void InputMode::setKeyboard(bool keyboard) {
    // One key press can pass the filter several times on its way through receivers; only a real
    // change is signalled.
    if (keyboard == m_keyboard)
        return;
    m_keyboard = keyboard;
    emit keyboardChanged();
}
