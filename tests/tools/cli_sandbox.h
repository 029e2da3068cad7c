#pragma once

#include "private_keyring.h"
#include "server_harness.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <chrono>
#include <memory>
#include <optional>

// One run of mirelo-cli as a script would see it.
struct CliRun {
    int exitCode = -1;
    QString out;
    QString err;
    // The last line written to standard error: where the failure's text goes.
    QString lastErrorLine() const;
};

// A development service on a free loopback port (fixed SMS code, no pauses) and a place for the
// client to live in: its own home, data directory and D-Bus session. With `keyring`, the session
// has an unlocked keyring so a login is seen by later runs; without, the bus leads nowhere and
// the login stays in the memory of the run that made it.
class CliSandbox {
public:
    static constexpr const char* smsCode = "123456";

    // `tokenLifetime`: how long the service's login tokens last (its default when absent);
    // `adjust`: any other options of the service.
    explicit CliSandbox(bool keyring = false,
                        std::optional<std::chrono::seconds> tokenLifetime = std::nullopt,
                        const ServerHarness::Adjust& adjust = {});

    bool hasKeyring() const { return m_keyring && m_keyring->isRunning(); }
    QString keyringProblem() const;

    // mirelo-cli --base-url <this service> --data-dir <the data directory> ARGUMENTS...
    CliRun run(const QStringList& arguments) const;
    // mirelo-cli ARGUMENTS..., nothing added.
    CliRun runBare(const QStringList& arguments) const;

    QString apiUrl() const;
    QString origin() const;
    QString dataDir() const { return m_home.filePath(QStringLiteral("data")); }
    QString homePath() const { return m_home.path(); }
    QString serverDataDir() const { return m_serverData.path(); }
    std::vector<std::string> serverLog() const { return m_server->logLines(); }

    // Asks for a code and logs in with it; returns the run of the login.
    CliRun login(const QString& phone) const;

private:
    QTemporaryDir m_home;
    QTemporaryDir m_serverData;
    std::unique_ptr<ServerHarness> m_server;
    std::unique_ptr<PrivateKeyring> m_keyring;
};
