/*
 * Rebuilds the index from a data file read into memory in one go. Each frame passes checkFrame and
 * split, and its value checkValue, before apply hands it to the index, so unreadable content ends
 * the load instead of surfacing at a later read. Frames of the recorded batch wait in a list until
 * its end is reached.
 */
#include "box_loader.h"

#include "box_error.h"
#include "box_file_system.h"
#include "box_index.h"
#include "box_value_codec.h"

#include <memory>
#include <vector>

namespace {

struct ReadFrame {
    boxframe::Parts parts;
    FrameSpan span;
};

void apply(BoxIndex& index, ReadFrame&& frame) {
    if (frame.parts.value)
        index.loadValue(std::move(frame.parts.key), frame.parts.value,
                        static_cast<std::uint32_t>(frame.parts.valueSize), frame.span);
    else
        index.loadDeletion(frame.parts.key);
}

} // namespace

LoadOutcome loadBoxFile(BoxFile& file, BoxIndex& index, std::optional<BatchRecord> batch) {
    LoadOutcome outcome;
    const std::uint64_t expected = file.size();
    std::unique_ptr<char[]> bytes(expected ? new char[expected] : nullptr);
    const std::uint64_t size = expected ? file.readAt(0, bytes.get(), expected) : 0;
    outcome.fileSize = size;

    // Frames of an interrupted batch are held back until the batch is seen whole.
    bool holding = false;
    std::vector<ReadFrame> held;
    std::uint64_t pos = 0;
    while (pos < size) {
        std::uint32_t length = 0;
        const boxframe::Check check = boxframe::checkFrame(bytes.get() + pos, size - pos, &length);
        if (check != boxframe::Check::Accepted) {
            outcome.stop = check;
            outcome.stopOffset = pos;
            break;
        }
        ReadFrame frame{{BoxKey(0u), nullptr, 0}, {pos, length}};
        try {
            frame.parts = boxframe::split(bytes.get() + pos, length);
            if (frame.parts.value)
                boxcodec::checkValue(frame.parts.value, frame.parts.valueSize);
        } catch (const BoxError& error) {
            outcome.unreadable = error.text();
            outcome.unreadableOffset = pos;
            outcome.validEnd = pos;
            index.keepStoredBytes(std::move(bytes));
            return outcome;
        }
        // Tested before pos moves on, so that the batch's first frame is held as well.
        if (batch && pos == batch->start)
            holding = true;
        pos += length;
        ++outcome.frames;
        if (!holding) {
            apply(index, std::move(frame));
            continue;
        }
        held.push_back(std::move(frame));
        if (pos >= batch->end) {
            for (ReadFrame& heldFrame : held)
                apply(index, std::move(heldFrame));
            held.clear();
            holding = false;
            batch.reset();
        }
    }
    outcome.validEnd = pos;
    if (holding) {
        // If a batch spans 500 to 800 and the readable frames end at 700, validEnd goes back to
        // 500 and the held frames leave the count.
        outcome.validEnd = batch->start;
        outcome.frames -= held.size();
        outcome.batchCut = true;
    }
    // Has to follow the last apply, because keepStoredBytes keeps the buffer only if stored values
    // are already counted. Moving the pointer leaves the addresses inside the buffer valid.
    index.keepStoredBytes(std::move(bytes));
    return outcome;
}
