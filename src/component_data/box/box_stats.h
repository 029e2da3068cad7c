#pragma once

#include <QtGlobal>
#include <cstdint>

struct BoxStats {
    qsizetype liveKeys = 0;
    qsizetype deadFrames = 0;   // overwritten or deleted frames still in the file
    std::uint64_t fileSize = 0; // of the data file once the queued writes are in it
    int compactions = 0;        // completed since the box was opened
    bool compacting = false;
    qsizetype queuedWrites = 0; // batches the writer has not accepted yet
    bool durable = true;        // everything written so far is on stable storage
};
