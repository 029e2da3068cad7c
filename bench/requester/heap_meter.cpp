/*
 * Keeps a running total of heap bytes by sending each block handed out through added() and each
 * block given back through removed(), and raises a high-water mark when the total passes it. The
 * allocation functions and the HeapMeter readers share two atomics and no lock. Sizes come from
 * malloc_usable_size, so the figures count what the allocator set aside, which can be more than
 * the caller asked for.
 */
#include "heap_meter.h"

#include <atomic>
#include <cerrno>
#include <malloc.h>

// The allocator's own entry points; the definitions below take the place of malloc and friends
// for the whole process and hand each call on to them.
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* block, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void __libc_free(void* block);
}

namespace {

// Both are constant-initialised, so they are ready for allocations made before constructors of
// static objects run.
std::atomic<std::size_t> g_inUse{0};
std::atomic<std::size_t> g_peak{0};

void* added(void* block) {
    if (!block)
        return block;
    const std::size_t now = g_inUse += malloc_usable_size(block);
    std::size_t peak = g_peak.load(std::memory_order_relaxed);
    // A failed exchange reloads `peak`, so the loop also ends when another thread has stored a
    // higher value.
    while (now > peak && !g_peak.compare_exchange_weak(peak, now)) {
    }
    return block;
}

void removed(void* block) {
    if (block)
        g_inUse -= malloc_usable_size(block);
}

} // namespace

extern "C" {

void* malloc(std::size_t size) {
    return added(__libc_malloc(size));
}

void* calloc(std::size_t count, std::size_t size) {
    return added(__libc_calloc(count, size));
}

void* realloc(void* block, std::size_t size) {
    // The old size has to be read before the call, since the block may be gone afterwards.
    removed(block);
    void* moved = __libc_realloc(block, size);
    // Null with size 0 means the block was freed, not that the call failed, so nothing is counted
    // back.
    if (!moved && size != 0) {
        added(block); // the old block is still there
        return nullptr;
    }
    return added(moved);
}

void free(void* block) {
    removed(block);
    __libc_free(block);
}

void* memalign(std::size_t alignment, std::size_t size) {
    return added(__libc_memalign(alignment, size));
}

void* aligned_alloc(std::size_t alignment, std::size_t size) {
    return added(__libc_memalign(alignment, size));
}

int posix_memalign(void** result, std::size_t alignment, std::size_t size) {
    void* block = added(__libc_memalign(alignment, size));
    if (!block)
        return ENOMEM;
    *result = block;
    return 0;
}

} // extern "C"

namespace HeapMeter {
std::size_t inUse() {
    return g_inUse.load();
}
std::size_t peak() {
    return g_peak.load();
}
void resetPeak() {
    g_peak = g_inUse.load();
}
} // namespace HeapMeter
