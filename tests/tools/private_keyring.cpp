/*
 * Starts a D-Bus session bus of its own and an unlocked GNOME keyring on it, so that secrets can
 * be stored without touching the user's. The bus comes first because its address is what the
 * keyring daemon and the later queries connect to. A step that fails leaves its reason in
 * m_problem, and the address ends up empty.
 */
#include "private_keyring.h"

#include <QStandardPaths>
#include <QThread>

namespace {

QProcessEnvironment environmentFor(const QString& home) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home);
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home + QStringLiteral("/run"));
    return environment;
}

} // namespace

// `home` must hold a private "run" directory.
PrivateKeyring::PrivateKeyring(const QString& home) {
    // The address is set as soon as the bus runs, so it is cleared again when the keyring fails; a
    // bus without a keyring does not count.
    if (startBus(home) && !startKeyring(home))
        m_address.clear();
}

PrivateKeyring::~PrivateKeyring() {
    if (m_bus.state() == QProcess::NotRunning)
        return;
    // Ending the bus also ends the keyring daemon, which is no longer a child of this process.
    m_bus.terminate();
    if (!m_bus.waitForFinished(5000))
        m_bus.kill();
}

bool PrivateKeyring::startBus(const QString& home) {
    const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
    if (daemon.isEmpty()) {
        m_problem = QStringLiteral("dbus-daemon is not installed");
        return false;
    }
    m_bus.setProcessEnvironment(environmentFor(home));
    m_bus.setStandardErrorFile(QProcess::nullDevice());
    // Without --nofork the bus would leave this QProcess, and the destructor could not end it. The
    // address is printed on standard output, which is read below.
    m_bus.start(daemon, {QStringLiteral("--session"), QStringLiteral("--nofork"),
                         QStringLiteral("--print-address=1")});
    // Waits for a whole line, since the address may come in pieces. It stops after 5 seconds
    // without output or when the daemon exits, and the address may then be empty.
    while (!m_bus.canReadLine() && m_bus.waitForReadyRead(5000)) {
    }
    m_address = QString::fromUtf8(m_bus.readLine()).trimmed();
    if (m_address.isEmpty())
        m_problem = QStringLiteral("dbus-daemon did not start");
    return !m_address.isEmpty();
}

bool PrivateKeyring::startKeyring(const QString& home) {
    const QString daemon = QStandardPaths::findExecutable(QStringLiteral("gnome-keyring-daemon"));
    if (daemon.isEmpty()) {
        m_problem = QStringLiteral("gnome-keyring-daemon is not installed");
        return false;
    }
    // The daemon forks and stays behind; it reads the keyring's password from standard input
    // and ends when the bus goes away.
    QProcess keyring;
    QProcessEnvironment environment = environmentFor(home);
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), m_address);
    keyring.setProcessEnvironment(environment);
    keyring.setStandardOutputFile(QProcess::nullDevice());
    keyring.setStandardErrorFile(QProcess::nullDevice());
    keyring.start(daemon, {QStringLiteral("--unlock"), QStringLiteral("--components=secrets")});
    // The line is the keyring's password; closing the channel tells the daemon that no more input
    // follows.
    keyring.write("mirelo\n");
    keyring.closeWriteChannel();
    // This waits for the process started here, which exits once it has forked, not for the daemon
    // left behind.
    if (!keyring.waitForFinished(10000) || keyring.exitCode() != 0) {
        m_problem = QStringLiteral("gnome-keyring-daemon did not start");
        return false;
    }
    // Readiness: the daemon owns the Secret Service name on the bus.
    for (int attempt = 0; attempt < 50; ++attempt) {
        // Up to 50 queries with 100 ms after each failed one: about 5 seconds of pauses, plus the
        // time the queries take.
        if (secretServiceOnBus())
            return true;
        QThread::msleep(100);
    }
    m_problem = QStringLiteral("the keyring never appeared on the bus");
    return false;
}

// Asks the bus itself whether the name has an owner, which does not start the service as a call to
// that name could.
bool PrivateKeyring::secretServiceOnBus() const {
    QProcess query;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), m_address);
    query.setProcessEnvironment(environment);
    query.start(QStringLiteral("dbus-send"),
                {QStringLiteral("--session"), QStringLiteral("--print-reply"),
                 QStringLiteral("--dest=org.freedesktop.DBus"),
                 QStringLiteral("/org/freedesktop/DBus"),
                 QStringLiteral("org.freedesktop.DBus.NameHasOwner"),
                 QStringLiteral("string:org.freedesktop.secrets")});
    // If dbus-send is missing or takes over 5 seconds, the answer is no, and startKeyring() tries
    // again.
    return query.waitForFinished(5000) && query.readAllStandardOutput().contains("boolean true");
}
