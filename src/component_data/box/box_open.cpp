// Opening a box: lock, recovery of an interrupted compaction, reading, cutting a damaged tail.
#include "batch_record.h"
#include "box.h"
#include "box_error.h"
#include "box_file_system.h"
#include "box_loader.h"
#include "box_log.h"
#include "box_parts.h"
#include "framework/logger.h"

#include <QDateTime>
#include <string>

namespace {

// Keeps the bytes about to be cut in a side file next to the box: they may hold data a
// person can still rescue. Returns the side file's path; throws when they could not be kept
// whole (a partly written side file is removed, so every side file is whole).
QString keepCutBytes(BoxFileSystem& fs, BoxFile& data, const BoxFiles& files, std::uint64_t from,
                     std::uint64_t to) {
    std::string bytes(to - from, '\0');
    bytes.resize(data.readAt(from, bytes.data(), bytes.size()));
    const QString stamp =
        QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd'T'HHmmsszzz'Z'"));
    QString path;
    for (int attempt = 1; path.isEmpty() || fs.exists(path); ++attempt)
        path = files.tornTail(stamp, attempt);
    try {
        const auto side = fs.open(path, BoxFileSystem::OpenMode::ReadWrite);
        side->writeAt(0, bytes.data(), bytes.size());
        side->sync();
        fs.syncDirectory(files.directory);
    } catch (const BoxError&) {
        try {
            fs.remove(path);
        } catch (const BoxError&) {
        }
        throw;
    }
    return path;
}

QString stopReason(const LoadOutcome& outcome) {
    if (outcome.batchCut)
        return QStringLiteral("a batch whose write was interrupted starts there");
    return boxframe::describe(*outcome.stop);
}

} // namespace

std::unique_ptr<Box> Box::open(BoxFiles files, std::shared_ptr<BoxFileSystem> fs,
                               std::shared_ptr<BoxWorker> writer,
                               std::shared_ptr<BoxWorker> maintenance,
                               std::chrono::milliseconds flushDelay) {
    fs->makeDirectories(files.directory);
    // The lock comes before anything else in the directory is touched, so a second process
    // never disturbs the files (a compaction, say) of the holder.
    auto lock = fs->tryLock(files.lock());
    if (!lock)
        throw BoxError(BoxError::Kind::Locked,
                       QStringLiteral("box \"%1\" is open in another process (its lock file %2 "
                                      "is held)")
                           .arg(files.name, files.lock()));
    const std::optional<BatchRecord> batch = readBatchRecord(lock->file());

    // A compaction that was interrupted: before the rename the old file is whole, after it the
    // new one is.
    if (fs->exists(files.data())) {
        fs->remove(files.compaction());
    } else if (fs->exists(files.compaction())) {
        fs->rename(files.compaction(), files.data());
        fs->syncDirectory(files.directory);
    }
    const bool created = !fs->exists(files.data());
    auto data = fs->open(files.data(), BoxFileSystem::OpenMode::ReadWrite);
    if (created)
        fs->syncDirectory(files.directory);

    BoxIndex index;
    const LoadOutcome outcome = loadBoxFile(*data, index, batch);
    if (outcome.unreadable)
        throw BoxError(BoxError::Kind::Unreadable,
                       QStringLiteral("box \"%1\" cannot be opened: the frame at byte %2 of %3 "
                                      "has a valid checksum but cannot be read: %4")
                           .arg(files.name)
                           .arg(outcome.unreadableOffset)
                           .arg(files.data(), *outcome.unreadable));
    if (outcome.validEnd < outcome.fileSize) {
        // Bytes are never cut before they are kept: until the side file can be written (a full
        // disk, a file-size limit) the box stays shut and its file untouched.
        QString kept;
        try {
            kept = keepCutBytes(*fs, *data, files, outcome.validEnd, outcome.fileSize);
        } catch (const BoxError& error) {
            throw BoxError(BoxError::Kind::Io,
                           QStringLiteral("box \"%1\" cannot be opened: its damaged end (%2 bytes "
                                          "from byte %3) must be cut, but saving it to a side "
                                          "file failed, so the file is left as it is: %4")
                               .arg(files.name)
                               .arg(outcome.fileSize - outcome.validEnd)
                               .arg(outcome.validEnd)
                               .arg(error.text()),
                           error.osError);
        }
        L::w(QStringLiteral("box store: box \"%1\" was cut from byte %2 to its end (%3 bytes): "
                            "%4 at byte %5; the cut bytes are kept in %6")
                 .arg(files.name)
                 .arg(outcome.validEnd)
                 .arg(outcome.fileSize - outcome.validEnd)
                 .arg(stopReason(outcome))
                 .arg(outcome.batchCut ? outcome.validEnd : outcome.stopOffset)
                 .arg(kept),
             lcBox());
        data->truncate(outcome.validEnd);
        data->sync();
    }
    lock->file().truncate(0);

    auto channel =
        std::make_shared<BoxChannel>(files, fs, std::move(lock), std::move(data), outcome.validEnd);
    Parts parts{std::move(files),   std::move(fs),    std::move(writer), std::move(maintenance),
                std::move(channel), std::move(index), outcome.validEnd,  flushDelay};
    return std::unique_ptr<Box>(new Box(std::move(parts)));
}
