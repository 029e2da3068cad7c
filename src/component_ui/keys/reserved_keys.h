#pragma once

#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

class QKeyEvent;
class QQmlEngine;
class QJSEngine;

// Keys of the program's shortcuts that a text field would otherwise keep for its own editing
// (Ctrl+K deletes to the end of the line in Qt's fields, so Ctrl+K pressed in the question field
// would never reach the search): while `active`, the field is not asked whether it wants them,
// and the shortcut acts.
class ReservedKeys : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QStringList sequences READ sequences WRITE setSequences NOTIFY changed)
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY changed)

public:
    static ReservedKeys* create(QQmlEngine*, QJSEngine*);
    static ReservedKeys* instance();

    QStringList sequences() const { return m_texts; }
    void setSequences(const QStringList& sequences);
    bool active() const { return m_active; }
    void setActive(bool active);

    // Whether the key press `event` is one of the reserved keys.
    bool reserves(const QKeyEvent& event) const;

signals:
    void changed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ReservedKeys();
    QStringList m_texts;
    QList<QKeySequence> m_sequences;
    bool m_active = false;
};
