/*
 * Moves a box's files aside by renaming them under the box's lock, which leaves the name free for
 * a fresh box. An unused name is picked first, then the files are renamed, and last the lock file
 * is emptied and the directory synced.
 */
#include "box_set_aside.h"

#include "box_error.h"
#include "box_file_system.h"

#include <QDateTime>

QString setBoxAside(BoxFileSystem& fs, const BoxFiles& files) {
    const auto lock = fs.tryLock(files.lock());
    if (!lock)
        throw BoxError(BoxError::Kind::Locked,
                       QStringLiteral("box \"%1\" is open in another process").arg(files.name));
    // Lower case and digits only: box names are used in lower case.
    const QString stamp =
        QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-HHmmsszzz"));
    QString asideName;
    // The empty name forces a first pass; if that name is taken, the next try ends in "-2".
    for (int attempt = 1;
         asideName.isEmpty() || fs.exists(BoxFiles{files.directory, asideName}.data()); ++attempt)
        asideName = files.name + QStringLiteral(".unreadable-") + stamp +
                    (attempt > 1 ? QStringLiteral("-%1").arg(attempt) : QString());
    const BoxFiles aside{files.directory, asideName};
    // Without a data file, the compaction file becomes the data file set aside.
    if (fs.exists(files.data()))
        fs.rename(files.data(), aside.data());
    else if (fs.exists(files.compaction()))
        fs.rename(files.compaction(), aside.data());
    if (fs.exists(files.compaction()))
        fs.rename(files.compaction(), aside.compaction());
    lock->file().truncate(0); // a batch record in the lock belonged to the old file
    lock->file().sync();
    fs.syncDirectory(files.directory);
    return aside.data();
}
