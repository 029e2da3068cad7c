#pragma once

#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QString>

// One running program per data directory. The first start holds a lock file in the directory
// and listens for later starts; a later start hands over (the first raises its window) and ends.
// A lock left by a program that is gone is taken over.
class SingleInstance : public QObject {
    Q_OBJECT

public:
    explicit SingleInstance(const QString& dataDirectory, QObject* parent = nullptr);
    ~SingleInstance() override;

    // Takes the directory for this process; false when another running program has it.
    bool acquire();
    // Asks the program that has the directory to raise its window. False when it cannot be
    // reached (it may still be starting, or be stuck).
    bool handOver();

signals:
    // A later start on the same directory handed over.
    void raiseRequested();

private:
    void listen();

    QString m_directory;
    QLockFile m_lock;
    QString m_serverName;
    QLocalServer m_server;
};
