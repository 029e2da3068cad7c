#pragma once

#include "box_index.h"

#include <QString>
#include <atomic>
#include <exception>
#include <future>
#include <memory>
#include <vector>

class BoxFile;
class BoxFileSystem;

// A compaction of a box. The box's thread chooses the live frames; the maintenance thread copies
// them into the compaction file and flushes it (run); the writer thread then copies the frames
// written meanwhile and puts the new file in place (BoxChannel::switchToCompacted); the box's
// thread finally moves its index to the new file.
struct CompactionJob {
    std::vector<FrameSpan> frames; // live frames when the job was prepared, in key order
    std::uint64_t oldEnd = 0;      // end of the accepted writes then
    // Filled by run(): each frame's offset in the new file (key order), the same pairs by old
    // offset, and the sum of the frames' lengths.
    std::vector<std::uint64_t> newOffsets;
    std::vector<std::pair<std::uint64_t, std::uint64_t>> byOldOffset;
    std::uint64_t copiedBytes = 0;
    qsizetype deadAtCopy = 0;
    std::shared_ptr<BoxFile> source;
    std::shared_ptr<BoxFileSystem> fs;
    QString path;
    std::atomic<bool> cancelled{false};
    bool background = true; // else compact() reports the outcome by throwing

    std::shared_ptr<BoxFile> target; // the flushed compaction file, when the copy succeeded
    std::exception_ptr error;        // of the copy
    std::promise<void> copied;       // set when run() is over
    std::shared_future<void> copyDone = copied.get_future().share();

    void run();
};
