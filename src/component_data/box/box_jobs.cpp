#include "box_jobs.h"

#include "box_file_system.h"
#include "frame_copy.h"

#include <algorithm>
#include <numeric>

void CompactionJob::run() {
    try {
        // Frames are copied in file order; their new places are kept in key order too.
        std::vector<std::size_t> order(frames.size());
        std::iota(order.begin(), order.end(), std::size_t(0));
        std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
            return frames[a].offset < frames[b].offset;
        });
        std::vector<FrameSpan> byOffset;
        byOffset.reserve(frames.size());
        newOffsets.assign(frames.size(), 0);
        byOldOffset.reserve(frames.size());
        copiedBytes = 0;
        for (const std::size_t index : order) {
            byOffset.push_back(frames[index]);
            newOffsets[index] = copiedBytes;
            byOldOffset.emplace_back(frames[index].offset, copiedBytes);
            copiedBytes += frames[index].length;
        }
        target = fs->open(path, BoxFileSystem::OpenMode::ReadWrite);
        target->truncate(0);
        copyFrames(*source, byOffset, *target, cancelled);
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
