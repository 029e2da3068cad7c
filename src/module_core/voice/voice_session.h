#pragma once

#include "framework/observable/listeners.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

// The listening session of one voice sheet: it starts with the sheet, shows each new
// recognition state (not the one replayed from the previous session), hands recognition
// failures to the common error handler, and is cancelled when the sheet goes away unless it
// was already stopped or cancelled.
class VoiceSession : public QObject {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit VoiceSession(QObject* parent = nullptr);
    ~VoiceSession() override;

    Q_INVOKABLE void start();
    // Stops recognition; `stopped` follows once the recogniser has stopped. A failure goes to
    // the error handler and leaves the session open.
    Q_INVOKABLE void stop();
    // Abandons the session without waiting for the recogniser.
    Q_INVOKABLE void cancel();

signals:
    void recognized(const QString& text);
    void stopped();

private:
    QCoro::Task<> stopRecognition();

    Subscription m_states;
    bool m_listening = false;
    bool m_replaying = false;
    bool m_stopping = false;
};
