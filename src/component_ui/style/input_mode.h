#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

// Whether the person is working the program with the keyboard now: a key press says yes, a
// press of the pointer or a touch says no. The focus ring shows only while it is yes, as a
// person clicking around needs no ring and one tabbing through needs it always.
class InputMode : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool keyboard READ keyboard NOTIFY keyboardChanged)

public:
    static InputMode* create(QQmlEngine*, QJSEngine*);
    static InputMode* instance();

    bool keyboard() const { return m_keyboard; }

signals:
    void keyboardChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    InputMode();
    void setKeyboard(bool keyboard);
    bool m_keyboard = false;
};
