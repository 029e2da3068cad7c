#pragma once

#include <QProcess>
#include <QString>

// A D-Bus session bus of its own with an unlocked Secret Service keyring kept under `home`, so
// that a login outlives one process of the client without touching the keyring of whoever runs
// the tests (nor racing other tests over the same entry).
class PrivateKeyring {
public:
    explicit PrivateKeyring(const QString& home);
    ~PrivateKeyring(); // ends the bus; the keyring daemon leaves with it

    bool isRunning() const { return !m_address.isEmpty(); }
    QString busAddress() const { return m_address; }
    // Why there is no keyring (tools missing, a daemon that would not start).
    QString problem() const { return m_problem; }

private:
    bool startBus(const QString& home);
    bool startKeyring(const QString& home);
    bool secretServiceOnBus() const;

    QProcess m_bus;
    QString m_address;
    QString m_problem;
};
