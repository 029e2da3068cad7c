#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QSet>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

// Above everything in the frame: starts the global state holders one after the other (user,
// home hub, remote configuration) and disposes them in the same order with the frame. A form
// change builds the new frame before the old one goes: the holders live on while any frame holds
// them, so a change neither disposes what the new frame started nor starts them twice.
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

    // The frame's hooks: `frame` starts the holders when it is built (the first frame starts
    // them), and lets them go when it goes (the last frame disposes them).
    Q_INVOKABLE void start(QObject* frame);
    Q_INVOKABLE void stop(QObject* frame);

signals:
    void startedChanged();

private:
    AppBLoC() = default;
    bool m_started = false;
    QSet<const QObject*> m_frames;
};
