#pragma once

#include "crash_address.h"
#include "crash_outbox.h"

#include <QCoro/QCoroTask>
#include <QObject>

class QNetworkAccessManager;

// The crash reporter of one run: reports of earlier runs are collected and sent, fatal signals
// and uncaught errors of this run are kept in the outbox for the next start, and start-up
// traces are kept as often as the trace sample rate says (1.0: every one, 0: none).
class CrashReporter : public QObject {
    Q_OBJECT
public:
    CrashReporter(CrashAddress address, CrashOutbox outbox, QString release,
                  double traceSampleRate);
    ~CrashReporter() override;

    // Collects the dumps of earlier runs and arms the signal handler and the error sink.
    void start();
    // Keeps a trace of building the root view, when the sample rate picks it.
    void traceRootView(qint64 startMs, qint64 endMs);
    // Sends the stored reports one after the other; each is removed once the service accepted
    // it. Stops at the first one that does not reach the service. Returns how many were sent.
    QCoro::Task<int> deliver();

    const CrashOutbox& outbox() const { return m_outbox; }
    double traceSampleRate() const { return m_traceSampleRate; }

signals:
    void delivered(int sent, int kept);

private:
    void keepError(const std::exception_ptr& error);

    CrashAddress m_address;
    CrashOutbox m_outbox;
    QString m_release;
    double m_traceSampleRate;
    QNetworkAccessManager* m_network;
};
