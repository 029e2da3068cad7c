#pragma once

#include <QObject>
#include <QSocketNotifier>
#include <memory>

// Ends the program in order on SIGTERM, SIGINT and SIGHUP (a logout or shutdown, Ctrl+C, a closed
// terminal). The signal handler only wakes the event loop through a pipe; the loop then quits,
// and the program's own end runs: values still waiting are written, the boxes flushed and closed,
// the lock files removed. A second such signal while quitting ends the program at once. Fatal
// signals are not touched: they stay with the crash reporter.
class OrderlyQuit : public QObject {
    Q_OBJECT

public:
    explicit OrderlyQuit(QObject* parent = nullptr);
    ~OrderlyQuit() override; // gives the signals back to their earlier handlers

    // The signal that asked the program to quit, 0 when none did.
    int receivedSignal() const { return m_received; }

signals:
    void quitRequested(int signal);

private:
    void onWake();

    std::unique_ptr<QSocketNotifier> m_notifier;
    int m_received = 0;
};
