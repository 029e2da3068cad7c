#pragma once

#include <QObject>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

// Short messages in the middle of the window for 3 seconds. A newer toast replaces the shown one.
class Toasts : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString text READ text NOTIFY currentChanged)
    Q_PROPERTY(bool red READ red NOTIFY currentChanged)
    Q_PROPERTY(bool visible READ visible NOTIFY currentChanged)

public:
    static constexpr int durationMs = 3000;

    static Toasts* instance();
    static Toasts* create(QQmlEngine*, QJSEngine*);

    // An empty text shows nothing; it is logged as a warning instead.
    Q_INVOKABLE void show(const QString& text, bool red = false);

    QString text() const { return m_text; }
    bool red() const { return m_red; }
    bool visible() const { return m_timer.isActive(); }

signals:
    void currentChanged();

private:
    Toasts();
    QString m_text;
    bool m_red = false;
    QTimer m_timer;
};
