/*
 * Copies byte ranges between box files through blocks in memory. copyFrames packs scattered frames
 * tightly from offset 0 of the target, using one read window and one write buffer so that
 * neighbouring frames share system calls. copyBytes moves a single contiguous range. Both throw
 * when the source ends before a frame or range is complete.
 */
#include "frame_copy.h"

#include "box_error.h"
#include "box_file_system.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

// Large blocks keep the number of system calls small; 1 MiB is past the point where bigger
// blocks stop paying off.
constexpr std::size_t blockBytes = 1 << 20;

[[noreturn]] void shortFrame(std::uint64_t offset) {
    throw BoxError(
        BoxError::Kind::Io,
        QStringLiteral("box store: the frame at byte %1 could not be read completely").arg(offset));
}

} // namespace

void copyFrames(BoxFile& source, const std::vector<FrameSpan>& frames, BoxFile& target,
                const std::atomic<bool>& cancelled) {
    std::string in;
    std::uint64_t inStart = 0; // file offset of in[0]
    std::string out;
    out.reserve(blockBytes);
    std::uint64_t written = 0;
    auto writeOut = [&] {
        if (cancelled.load(std::memory_order_relaxed))
            throw BoxError(BoxError::Kind::Io, QStringLiteral("box store: compaction cancelled"));
        target.writeAt(written, out.data(), out.size());
        written += out.size();
        out.clear();
    };
    for (const FrameSpan& frame : frames) {
        // The window covers inStart up to inStart + in.size(). With bytes 0 to 1048576 loaded, a
        // frame at 1048500 of length 100 ends at 1048600, so a new block is read from 1048500.
        if (frame.offset < inStart || frame.offset + frame.length > inStart + in.size()) {
            // Read the block that starts with this frame.
            in.resize(std::max<std::size_t>(blockBytes, frame.length));
            // Shrinks to what was really read, so bytes past the end of the file never count as
            // loaded.
            in.resize(source.readAt(frame.offset, in.data(), in.size()));
            inStart = frame.offset;
            if (in.size() < frame.length)
                shortFrame(frame.offset);
        }
        // A frame longer than a block is still buffered whole, after the earlier frames are
        // flushed.
        if (out.size() + frame.length > blockBytes && !out.empty())
            writeOut();
        out.append(in.data() + (frame.offset - inStart), frame.length);
    }
    if (!out.empty())
        writeOut();
}

void copyBytes(BoxFile& source, std::uint64_t from, std::uint64_t to, BoxFile& target,
               std::uint64_t targetOffset) {
    std::string block;
    while (from < to) {
        block.resize(std::min<std::uint64_t>(blockBytes, to - from));
        if (source.readAt(from, block.data(), block.size()) != block.size())
            shortFrame(from);
        target.writeAt(targetOffset, block.data(), block.size());
        from += block.size();
        targetOffset += block.size();
    }
}
