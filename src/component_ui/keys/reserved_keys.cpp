/*
 * Lets chosen shortcuts win over the focused text field. One object, shared by C++ and QML,
 * watches the application's events; while active, it swallows the question Qt sends ahead of a key
 * press (ShortcutOverride) when the key is in the parsed list.
 */
#include "reserved_keys.h"

#include <QGuiApplication>
#include <QJSEngine>
#include <QKeyEvent>

ReservedKeys* ReservedKeys::instance() {
    static ReservedKeys* keys = new ReservedKeys(); // lives for the whole run
    return keys;
}

ReservedKeys* ReservedKeys::create(QQmlEngine*, QJSEngine*) {
    QJSEngine::setObjectOwnership(instance(), QJSEngine::CppOwnership);
    return instance();
}

ReservedKeys::ReservedKeys() {
    // A filter on the application object sees an event before its receiver does. It is installed
    // once, here, so the application must exist before instance() is first called.
    if (qGuiApp)
        qGuiApp->installEventFilter(this);
}

void ReservedKeys::setSequences(const QStringList& sequences) {
    if (sequences == m_texts)
        return;
    m_texts = sequences;
    m_sequences.clear();
    // Texts that parse to nothing are dropped here, yet sequences() still returns the list as
    // given.
    for (const QString& text : sequences)
        if (const QKeySequence sequence(text, QKeySequence::PortableText); !sequence.isEmpty())
            m_sequences.append(sequence);
    emit changed();
}

void ReservedKeys::setActive(bool active) {
    if (active == m_active)
        return;
    m_active = active;
    emit changed();
}

bool ReservedKeys::reserves(const QKeyEvent& event) const {
    const QKeySequence pressed(event.keyCombination());
    // A single press is compared, so a sequence of several chords does not match exactly and is
    // not reserved.
    for (const QKeySequence& sequence : m_sequences)
        if (sequence.matches(pressed) == QKeySequence::ExactMatch)
            return true;
    return false;
}

bool ReservedKeys::eventFilter(QObject* watched, QEvent* event) {
    // Left unanswered, the shortcut map takes the key for the shortcut.
    if (m_active && event->type() == QEvent::ShortcutOverride &&
        reserves(*static_cast<QKeyEvent*>(event))) {
        event->ignore();
        return true;
    }
    return QObject::eventFilter(watched, event);
}
