#pragma once

#include "batch_record.h"
#include "box_frame.h"

#include <QString>
#include <cstdint>
#include <optional>

class BoxFile;
class BoxIndex;

// What reading a data file found.
struct LoadOutcome {
    std::uint64_t fileSize = 0;
    std::uint64_t frames = 0; // accepted frames applied
    // Where the readable part ends: new frames are appended here, anything after it is cut.
    std::uint64_t validEnd = 0;
    // Why reading stopped before the end of the file, at stopOffset.
    std::optional<boxframe::Check> stop;
    std::uint64_t stopOffset = 0;
    // The readable frames ended inside a batch whose write was interrupted (see BatchRecord):
    // the batch's frames are dropped as well.
    bool batchCut = false;
    // A frame with a valid checksum whose content cannot be read: the box cannot be opened.
    std::optional<QString> unreadable;
    std::uint64_t unreadableOffset = 0;
};

// Reads the data file from the start, applies its accepted frames to `index` in file order and
// stops at the first frame that is not accepted. Changes nothing on disk.
LoadOutcome loadBoxFile(BoxFile& file, BoxIndex& index, std::optional<BatchRecord> batch);
