#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

// Above everything in the frame: starts the global state holders one after the other (user,
// home hub, remote configuration) and disposes them in the same order with the frame.
class AppBLoC : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool started READ isStarted NOTIFY startedChanged)

public:
    static constexpr const char* label = "App全局BLoC";

    static AppBLoC* instance();
    static AppBLoC* create(QQmlEngine*, QJSEngine*);

    QCoro::Task<> init();
    void dispose();
    bool isStarted() const { return m_started; }

    // The frame's hooks: start when it is built, dispose when it goes.
    Q_INVOKABLE void start();
    Q_INVOKABLE void stop() { dispose(); }

signals:
    void startedChanged();

private:
    AppBLoC() = default;
    bool m_started = false;
};
