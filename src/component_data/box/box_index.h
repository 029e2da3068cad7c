#pragma once

#include "box_fifo.h"
#include "box_key.h"
#include "box_value.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

// Where a frame lies in the data file.
struct FrameSpan {
    std::uint64_t offset = 0;
    std::uint32_t length = 0;
};

// One live key: its value and the frame that holds it.
struct BoxEntry {
    // The value; null while it is still in stored form (values read at opening are turned into
    // JSON on first use, which keeps opening fast and values never read small).
    std::shared_ptr<const BoxValue> value;
    const char* stored = nullptr; // the stored value's bytes, until turned into JSON
    std::uint32_t storedSize = 0;
    FrameSpan frame;
};

// The in-memory index of a box: live keys in key order, and the count of dead frames (frames
// overwritten by a later frame of their key or removed by a deletion frame) that drives
// compaction. Each write batch keeps an undo log until the disk has it: the oldest batch is
// committed when its write is accepted; when a write fails, batches are rolled back newest
// first. Used from one thread only.
class BoxIndex {
public:
    using Map = std::map<BoxKey, BoxEntry>;

    // --- Opening: frames applied in file order.
    // After loading: keeps the bytes that stored values point into until every one was read.
    void keepStoredBytes(std::unique_ptr<char[]> bytes) {
        if (m_storedCount > 0)
            m_storedBytes = std::move(bytes);
    }
    void loadValue(BoxKey&& key, const char* stored, std::uint32_t storedSize, FrameSpan frame);
    void loadDeletion(const BoxKey& key);

    // --- Reads.
    bool contains(const BoxKey& key) const { return m_map.count(key) != 0; }
    // The value, or null when the key is absent.
    const BoxValue* find(const BoxKey& key) const;
    std::shared_ptr<const BoxValue> findShared(const BoxKey& key) const;
    qsizetype size() const { return qsizetype(m_map.size()); }
    qsizetype deadFrames() const { return m_deadFrames; }
    // Every entry in key order, values read.
    template <typename F> void forEach(F&& visit) const {
        for (const auto& [key, entry] : m_map)
            visit(key, *materialise(entry));
    }
    std::vector<BoxKey> keys() const;

    // --- Write batches: begin one, put and remove, later commit the oldest or roll back the
    // newest.
    void beginBatch();
    void put(const BoxKey& key, std::shared_ptr<const BoxValue> value, FrameSpan frame);
    bool remove(const BoxKey& key); // false when the key is absent
    // Replaced and removed values go to `released` when given (so that another thread can free
    // them).
    void commitOldest(std::vector<std::shared_ptr<const BoxValue>>* released = nullptr);
    void rollbackNewest();
    std::size_t openBatches() const { return m_batches.size(); }

    // Removes every entry and resets the dead-frame count. No batch may be open.
    void clear();

    // --- Compaction.
    // The frames of the live keys that lie below `end`, in key order.
    std::vector<FrameSpan> liveFramesInKeyOrder(std::uint64_t end) const;

    // Where a compaction put the frames: `frames` as liveFramesInKeyOrder gave them,
    // `newOffsets` their places in the new file (same order), `byOldOffset` the same pairs
    // ordered by old offset. The old file's bytes from `oldEnd` on follow at `copiedBytes`.
    struct Relocation {
        const std::vector<FrameSpan>& frames;
        const std::vector<std::uint64_t>& newOffsets;
        const std::vector<std::pair<std::uint64_t, std::uint64_t>>& byOldOffset;
        std::uint64_t oldEnd;
        std::uint64_t copiedBytes;
        qsizetype deadAtCopy;
    };
    // Moves every entry (those in undo logs too) to its frame's place in the new file and keeps
    // only the dead frames counted since the copy was chosen. Linear in the number of keys.
    void moveToCompactedFile(const Relocation& relocation);

private:
    struct Undo {
        enum class Kind { Inserted, Replaced, Removed } kind;
        // The entry of Inserted and Replaced. Map nodes stay put, also while a later batch has
        // the key extracted, and batches are rolled back newest first: the pointer holds.
        Map::value_type* entry = nullptr;
        BoxEntry old;
        Map::node_type removed;
    };
    struct BatchMark {
        std::size_t undoCount = 0;
        qsizetype deadBefore = 0;
    };

    const BoxValue* materialise(const BoxEntry& entry) const;
    void dropStored(const BoxEntry& entry);

    mutable Map m_map;
    mutable std::unique_ptr<char[]> m_storedBytes;
    mutable std::size_t m_storedCount = 0; // entries (in the map or the undo log) not yet read
    qsizetype m_deadFrames = 0;
    // Undo records of all open batches, oldest first, and where each batch's records end.
    BoxFifo<Undo> m_undo;
    BoxFifo<BatchMark> m_batches;
};
