/*
 * Uses one directory as a queue on disk, where the suffix tells a raw dump from a report ready to
 * send. collectDumps leads each finished dump through CrashDump::parse, crashEvent and keep, and
 * deletes it only once its report is stored. keep trims the queue after each report, relying on
 * the oldest-first order of envelopes().
 */
#include "crash_outbox.h"

#include "crash_dump.h"
#include "crash_envelope.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <QUuid>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

const QString dumpSuffix = QStringLiteral(".dump");
const QString envelopeSuffix = QStringLiteral(".envelope");

// Whether a running process still holds the dump (the handler locks it while armed).
bool heldByRunningProcess(const QString& path) {
    const int fd = open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    // A lock that cannot be had at once means its owner still runs, as the kernel drops the lock
    // when a process ends. If the probe gets the lock, close() gives it back.
    const bool held = flock(fd, LOCK_EX | LOCK_NB) != 0;
    close(fd);
    return held;
}

} // namespace

CrashOutbox::CrashOutbox(QString directory)
    : m_directory(std::move(directory)) {}

QString CrashOutbox::newDumpPath() const {
    QDir().mkpath(m_directory);
    return m_directory + u'/' + QUuid::createUuid().toString(QUuid::Id128) + dumpSuffix;
}

int CrashOutbox::collectDumps(const QString& currentRelease) const {
    const QDir dir(m_directory);
    int made = 0;
    QList<MappedImage> images;
    for (const QFileInfo& file : dir.entryInfoList({QLatin1Char('*') + dumpSuffix}, QDir::Files)) {
        if (heldByRunningProcess(file.filePath()))
            continue;
        QFile dump(file.filePath());
        if (!dump.open(QIODevice::ReadOnly))
            continue;
        const std::optional<CrashDump> parsed = CrashDump::parse(dump.readAll());
        dump.close();
        if (parsed) {
            // The present memory map is read once, and only when a dump really holds a crash.
            if (images.isEmpty())
                images = currentCodeImages();
            const QJsonObject event = crashEvent(*parsed, currentRelease, images);
            if (!keep(CrashEnvelope::wrap(event, QStringLiteral("event"))))
                continue; // the dump stays for a later start
            ++made;
        }
        // Reached for stored reports and for dumps that parse refused, such as empty ones.
        QFile::remove(file.filePath());
    }
    return made;
}

bool CrashOutbox::keep(const QByteArray& envelope) const {
    static const QRegularExpression idForm(QStringLiteral("^[0-9a-f]{32}$"));
    const QString id = CrashEnvelope::eventId(envelope);
    if (!idForm.match(id).hasMatch() || !QDir().mkpath(m_directory))
        return false;
    // QSaveFile moves the finished file into place on commit, so envelopes() does not list a
    // half-written report. A report with the same id is replaced.
    QSaveFile file(m_directory + u'/' + id + envelopeSuffix);
    if (!file.open(QIODevice::WriteOnly) || file.write(envelope) != envelope.size() ||
        !file.commit())
        return false;
    trim();
    return true;
}

QStringList CrashOutbox::envelopes() const {
    QStringList out;
    const QFileInfoList files = QDir(m_directory)
                                    .entryInfoList({QLatin1Char('*') + envelopeSuffix}, QDir::Files,
                                                   QDir::Time | QDir::Reversed);
    for (const QFileInfo& file : files)
        out.append(file.filePath());
    return out;
}

void CrashOutbox::trim() const {
    const QStringList all = envelopes();
    // With 23 reports and a capacity of 20, indexes 0 to 2 go: the three oldest.
    for (qsizetype i = 0; i + capacity < all.size(); ++i)
        QFile::remove(all[i]);
}
