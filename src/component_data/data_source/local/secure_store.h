#pragma once

#include <QCoro/QCoroTask>
#include <QHash>
#include <QString>
#include <optional>

// Secrets in the platform's credential store (Secret Service, Keychain, Credential Manager).
// When no store is reachable, secrets live in memory for this run only, never on disk in clear,
// and a warning says so.
class SecureStore {
public:
    explicit SecureStore(QString service);

    QCoro::Task<std::optional<QString>> read(QString name);
    QCoro::Task<> write(QString name, QString secret);
    QCoro::Task<> remove(QString name);

    bool usesMemoryOnly() const { return m_memoryOnly; }
    // Tests: every store behaves as if the platform refused deletions.
    static void refuseRemovalsForTest(bool refuse);

private:
    void fallBackToMemory(const QString& why);

    QString m_service;
    bool m_memoryOnly = false;
    QHash<QString, QString> m_memory;
};
