/*
 * Picks the file that opening the box would read and loads it into a temporary index, from which
 * the key and dead frame counts are taken.
 */
#include "box_verify.h"

#include "box_file_system.h"
#include "box_index.h"

BoxVerifyReport verifyBox(BoxFileSystem& fs, const BoxFiles& files) {
    BoxVerifyReport report;
    const bool data = fs.exists(files.data());
    const bool compaction = fs.exists(files.compaction());
    report.leftoverCompaction = data && compaction;
    report.file = (!data && compaction) ? files.compaction() : files.data();
    report.exists = data || compaction;
    if (!report.exists)
        return report;
    std::optional<BatchRecord> batch;
    // Without a lock file the record stays empty, and the loader is told so.
    if (fs.exists(files.lock()))
        batch = readBatchRecord(*fs.open(files.lock(), BoxFileSystem::OpenMode::Read));
    BoxIndex index;
    report.outcome =
        loadBoxFile(*fs.open(report.file, BoxFileSystem::OpenMode::Read), index, batch);
    report.liveKeys = index.size();
    report.deadFrames = index.deadFrames();
    return report;
}
