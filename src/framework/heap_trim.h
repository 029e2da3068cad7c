#pragma once

#include <chrono>

// Gives the heap memory freed by a burst of work back to the system a moment after it ends.
// A streamed answer copies its growing text on every line and builds and drops many small
// objects around it; malloc keeps the freed memory between the blocks that stay, so each
// answer or chat closed would leave the process a megabyte or so larger for good. The trim runs
// `delay` after the last of a run of calls. Called on the interface thread.
void trimHeapSoon(std::chrono::milliseconds delay = std::chrono::seconds(2));
