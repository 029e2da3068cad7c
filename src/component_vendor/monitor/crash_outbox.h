#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The reports waiting in the data directory: dumps the signal handler of a run may fill
// ("<id>.dump") and reports ready to send ("<event id>.envelope"). Reports stay until the
// service accepted them; only the newest `capacity` are kept, so a service that keeps refusing
// cannot fill the disk.
class CrashOutbox {
public:
    static constexpr int capacity = 20;

    explicit CrashOutbox(QString directory);

    const QString& directory() const { return m_directory; }

    // A fresh path for this run's dump; the directory is made if needed.
    QString newDumpPath() const;
    // Turns the dumps of processes that have ended into reports; empty ones (runs that ended
    // without a crash) are removed, those of running processes left alone. Returns how many
    // reports were made.
    int collectDumps(const QString& currentRelease) const;

    // Stores a report to send; false when the disk refused it.
    bool keep(const QByteArray& envelope) const;
    // The stored reports, oldest first.
    QStringList envelopes() const;

private:
    void trim() const;
    QString m_directory;
};
