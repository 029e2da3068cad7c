#pragma once

#include "box_index.h"

#include <atomic>
#include <cstdint>
#include <vector>

class BoxFile;

// Copies the frames (ordered by offset) of `source` one after the other to the start of
// `target`, reading and writing in large blocks. Throws BoxError when a frame cannot be read
// completely, when a write fails, or when `cancelled` becomes true.
void copyFrames(BoxFile& source, const std::vector<FrameSpan>& frames, BoxFile& target,
                const std::atomic<bool>& cancelled);

// Copies the bytes [from, to) of `source` to `target` at `targetOffset`.
void copyBytes(BoxFile& source, std::uint64_t from, std::uint64_t to, BoxFile& target,
               std::uint64_t targetOffset);
