/*
 * Turns three termination signals into a normal end of the Qt event loop. The constructor opens a
 * socket pair, watches one end and then installs the handler; the handler sends the signal number
 * as one byte, and onWake reads it on the loop and asks the application to quit. Descriptors and
 * earlier handlers are globals because a signal handler gets no object, so one instance at a time
 * may hold them.
 */
#include "orderly_quit.h"

#include "logger.h"

#include <QCoreApplication>
#include <array>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr std::array quitSignals = {SIGTERM, SIGINT, SIGHUP};
int g_pipe[2] = {-1, -1}; // [0] read by the event loop, [1] written by the handler
struct sigaction g_previous[quitSignals.size()] = {};

// Async-signal-safe: one byte into the pipe, nothing else.
void onQuitSignal(int signal) {
    const int saved = errno;
    const char byte = char(signal);
    // The write end is non-blocking, so a full buffer drops the byte instead of hanging the
    // handler; bytes already waiting still wake the loop.
    [[maybe_unused]] const ssize_t written = ::write(g_pipe[1], &byte, 1);
    errno = saved;
}

} // namespace

OrderlyQuit::OrderlyQuit(QObject* parent)
    : QObject(parent) {
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_pipe) != 0) {
        L::w(QStringLiteral("无法监听退出信号: %1").arg(QString::fromLocal8Bit(strerror(errno))));
        return;
    }
    ::fcntl(g_pipe[1], F_SETFL, ::fcntl(g_pipe[1], F_GETFL) | O_NONBLOCK);
    m_notifier = std::make_unique<QSocketNotifier>(g_pipe[0], QSocketNotifier::Read);
    connect(m_notifier.get(), &QSocketNotifier::activated, this, &OrderlyQuit::onWake);
    struct sigaction action = {};
    action.sa_handler = onQuitSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < quitSignals.size(); ++i)
        sigaction(quitSignals[i], &action, &g_previous[i]);
}

OrderlyQuit::~OrderlyQuit() {
    // Without a notifier the constructor returned before installing any handler, so there is
    // nothing to give back.
    if (!m_notifier)
        return;
    // Handlers go back before the pipe closes; otherwise a late signal would write to a closed or
    // reused descriptor.
    for (std::size_t i = 0; i < quitSignals.size(); ++i)
        sigaction(quitSignals[i], &g_previous[i], nullptr);
    m_notifier.reset();
    ::close(g_pipe[0]);
    ::close(g_pipe[1]);
    g_pipe[0] = g_pipe[1] = -1;
}

void OrderlyQuit::onWake() {
    char byte = 0;
    if (::read(g_pipe[0], &byte, 1) != 1)
        return;
    if (m_received != 0)
        return;
    m_received = int(byte);
    // A second signal while the program ends in order ends it at once.
    for (std::size_t i = 0; i < quitSignals.size(); ++i)
        sigaction(quitSignals[i], &g_previous[i], nullptr);
    L::i(QStringLiteral("收到退出信号 %1, 正在有序退出").arg(m_received));
    emit quitRequested(m_received);
    QCoreApplication::quit();
}
