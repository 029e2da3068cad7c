#pragma once

#include <QObject>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

// The placeholders every state view falls back to, installed by the interface kit at start-up.
// Each is the address of a QML component; the error placeholder receives a `message`.
class StateDefaults : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QUrl emptyPlaceholder MEMBER emptyPlaceholder NOTIFY changed)
    Q_PROPERTY(QUrl errorPlaceholder MEMBER errorPlaceholder NOTIFY changed)
    Q_PROPERTY(QUrl loadingPlaceholder MEMBER loadingPlaceholder NOTIFY changed)

public:
    static StateDefaults* instance();
    static StateDefaults* create(QQmlEngine*, QJSEngine*);

    void install(QUrl empty, QUrl error, QUrl loading);

    QUrl emptyPlaceholder;
    QUrl errorPlaceholder;
    QUrl loadingPlaceholder;

signals:
    void changed();

private:
    StateDefaults() = default;
};
