#pragma once

#include <chrono>

// Megabytes of the process's memory: resident set (what the figures count), and the
// heap in use (malloc's live blocks, large ones included), which tells a leak from memory the
// allocator keeps.
double residentMb();
// The resident part of the main heap, which the interface thread allocates from; other threads
// (the network's, the box writer's, the benchmark's own local service) have heaps of their own.
double mainHeapResidentMb();
double heapInUseMb();
// Freed heap memory that malloc keeps for later allocations instead of giving it back.
double heapKeptFreeMb();
// Gives the kept memory back to the system (malloc_trim); the resident set that remains is what
// the process holds.
void trimHeap();

// Runs the event loop for `span`, deferred deletions included, so that a figure taken next
// counts what stays, not what is on its way out.
void settle(std::chrono::milliseconds span = std::chrono::milliseconds(100));
