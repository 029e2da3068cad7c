#pragma once

#include <cstddef>

// Counts the heap bytes this process uses (malloc and friends, so Qt's buffers and operator new
// alike): what is in use now and the most that was in use at once since the last reset.
namespace HeapMeter {
std::size_t inUse();
std::size_t peak();
// Starts a new peak from what is in use now.
void resetPeak();
} // namespace HeapMeter
