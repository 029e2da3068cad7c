#pragma once

#include <cstdint>
#include <optional>

class BoxFile;

// A batch of several frames is written with one write call, but a process killed inside that
// call can leave the batch's first frames whole and the rest missing. Before such a write the
// store notes the batch's byte range in the box's lock file (which exists only while the box
// is open); on the next opening, a file whose readable frames end inside that range is cut
// back to the range's start, so a batch is kept whole or not at all. The record is cleared
// whenever the data file is cut or replaced. Single frames need no record: their checksum
// already tells a torn frame.
struct BatchRecord {
    std::uint64_t start = 0;
    std::uint64_t end = 0;
};

// The record left in a lock file, if any (a torn or foreign record counts as none).
std::optional<BatchRecord> readBatchRecord(BoxFile& lockFile);
void writeBatchRecord(BoxFile& lockFile, BatchRecord record);
void clearBatchRecord(BoxFile& lockFile);
