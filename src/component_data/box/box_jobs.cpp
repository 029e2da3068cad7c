#include "box_jobs.h"

#include "box_file_system.h"
#include "frame_copy.h"

void CompactionJob::run() {
    try {
        target = fs->open(path, BoxFileSystem::OpenMode::ReadWrite);
        target->truncate(0);
        copyFrames(*source, frames, *target, cancelled);
        target->sync();
    } catch (...) {
        error = std::current_exception();
        target.reset();
        try {
            fs->remove(path);
        } catch (...) {
            // A left-over compaction file is removed when the box is opened next.
        }
    }
}
