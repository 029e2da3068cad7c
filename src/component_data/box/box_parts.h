/*
 * Bundles a box's files, workers, channel and index into one value, with its end offset and flush
 * delay starting at zero.
 */
#pragma once

#include "box.h"
#include "box_channel.h"
#include "box_index.h"

#include <chrono>
#include <memory>

// What opening a box hands to its constructor.
struct Box::Parts {
    BoxFiles files;
    std::shared_ptr<BoxFileSystem> fs;
    std::shared_ptr<BoxWorker> writer;
    std::shared_ptr<BoxWorker> maintenance;
    std::shared_ptr<BoxChannel> channel;
    BoxIndex index;
    std::uint64_t end = 0;
    std::chrono::milliseconds flushDelay{0};
};
