/*
 * Starts a local service and runs the client program against it as a separate process with a
 * controlled environment. The constructor prepares the home folder first, then the service, then
 * the optional keyring that lives in that home. Each run passes its arguments down to one function
 * that sets the environment, waits for the process and collects its exit code and output. Nothing
 * is kept here between runs, so later runs see earlier ones only through the folders, the service
 * and the keyring.
 */
#include "cli_sandbox.h"

#include <QDir>
#include <QProcess>

QString CliRun::lastErrorLine() const {
    const QStringList lines = err.split(u'\n', Qt::SkipEmptyParts);
    return lines.isEmpty() ? QString() : lines.last();
}

CliSandbox::CliSandbox(bool keyring, std::optional<std::chrono::seconds> tokenLifetime,
                       const ServerHarness::Adjust& adjust) {
    // A runtime directory must be open to its owner alone, or Qt complains about its permissions
    // on standard error. The data directory is left uncreated on purpose of the tests that check
    // for it.
    QDir(m_home.path()).mkpath(QStringLiteral("run"));
    QFile::setPermissions(m_home.filePath(QStringLiteral("run")),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    m_server = std::make_unique<ServerHarness>(
        [tokenLifetime, adjust](devserver::ServerOptions& options) {
            options.fixedSmsCode = smsCode;
            if (tokenLifetime)
                options.tokenLifetime = *tokenLifetime;
            if (adjust)
                adjust(options);
        },
        m_serverData.path().toStdString());
    if (keyring)
        m_keyring = std::make_unique<PrivateKeyring>(m_home.path());
}

QString CliSandbox::keyringProblem() const {
    return m_keyring ? m_keyring->problem() : QStringLiteral("no keyring asked for");
}

QString CliSandbox::origin() const {
    return QStringLiteral("http://127.0.0.1:%1").arg(m_server->port());
}

QString CliSandbox::apiUrl() const {
    return origin() + QString::fromStdString(ServerHarness::api(""));
}

CliRun CliSandbox::run(const QStringList& arguments) const {
    return runBare(QStringList{QStringLiteral("--base-url"), apiUrl(), QStringLiteral("--data-dir"),
                               dataDir()} +
                   arguments);
}

CliRun CliSandbox::runBare(const QStringList& arguments) const {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), m_home.path());
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_home.filePath(QStringLiteral("run")));
    // Falls back to a socket path where no bus listens, also when a keyring was asked for but did
    // not start.
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                       hasKeyring() ? m_keyring->busAddress()
                                    : QStringLiteral("unix:path=") +
                                          m_home.filePath(QStringLiteral("no-bus")));
    environment.remove(QStringLiteral("DISPLAY")); // no D-Bus started through X11 either
    environment.remove(QStringLiteral("QT_LOGGING_RULES"));

    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(MIRELO_CLI_PROGRAM), arguments);
    CliRun result;
    // After 60 seconds the process is killed and reaped, and the result keeps its defaults: exit
    // code -1 and empty outputs.
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        return result;
    }
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.out = QString::fromUtf8(process.readAllStandardOutput());
    result.err = QString::fromUtf8(process.readAllStandardError());
    return result;
}

CliRun CliSandbox::login(const QString& phone) const {
    const CliRun sent = run({QStringLiteral("send-code"), phone});
    // A failed request for the code is returned as the result, so the caller sees its exit code
    // and error text.
    if (sent.exitCode != 0)
        return sent;
    return run({QStringLiteral("login"), phone, QString::fromLatin1(smsCode)});
}
