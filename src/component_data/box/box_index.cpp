/*
 * Keeps a map entry for each live key and, for each change in an open batch, an undo record
 * holding what the change displaced. Loading fills the map with pointers into one file buffer; a
 * value is decoded when first asked for, and m_storedCount tells when the last pointer is gone and
 * the buffer can be freed. Undo records are dropped from the front by commitOldest or played back
 * from the end by rollbackNewest. After a compaction, the offsets in both the map and the undo
 * records are rewritten.
 */
#include "box_index.h"

#include "box_value_codec.h"

#include <algorithm>
#include <cassert>

void BoxIndex::loadValue(BoxKey&& key, const char* stored, std::uint32_t storedSize,
                         FrameSpan frame) {
    BoxEntry entry;
    entry.stored = stored;
    entry.storedSize = storedSize;
    entry.frame = frame;
    // Counted before the old entry is dropped below, so replacing the only stored value takes the
    // count from 1 to 2 and back to 1, not through zero.
    ++m_storedCount;
    // Integer keys are mostly written in ascending order: insert at the end without a search.
    if (m_map.empty() || std::prev(m_map.end())->first < key) {
        m_map.emplace_hint(m_map.end(), std::move(key), std::move(entry));
        return;
    }
    auto [at, inserted] = m_map.try_emplace(std::move(key));
    if (!inserted) {
        dropStored(at->second);
        ++m_deadFrames;
    }
    at->second = std::move(entry);
}

void BoxIndex::loadDeletion(const BoxKey& key) {
    const auto at = m_map.find(key);
    if (at == m_map.end())
        return;
    dropStored(at->second);
    m_map.erase(at);
    ++m_deadFrames;
}

// Takes an entry that is about to vanish out of the stored count. A decoded entry has a null
// `stored` and changes nothing, since materialise has already counted it out.
void BoxIndex::dropStored(const BoxEntry& entry) {
    if (entry.stored && --m_storedCount == 0)
        m_storedBytes.reset();
}

// Decodes on first use and caches the result, so even a const read writes to the entry and may
// free the buffer. If readValue throws, the entry and the count stay as they were.
const BoxValue* BoxIndex::materialise(const BoxEntry& entry) const {
    if (!entry.value) {
        auto& writable = const_cast<BoxEntry&>(entry);
        writable.value =
            std::make_shared<const BoxValue>(boxcodec::readValue(entry.stored, entry.storedSize));
        writable.stored = nullptr;
        if (--m_storedCount == 0)
            m_storedBytes.reset();
    }
    return entry.value.get();
}

const BoxValue* BoxIndex::find(const BoxKey& key) const {
    const auto at = m_map.find(key);
    return at == m_map.end() ? nullptr : materialise(at->second);
}

std::shared_ptr<const BoxValue> BoxIndex::findShared(const BoxKey& key) const {
    const auto at = m_map.find(key);
    if (at == m_map.end())
        return nullptr;
    materialise(at->second);
    return at->second.value;
}

std::vector<BoxKey> BoxIndex::keys() const {
    std::vector<BoxKey> keys;
    keys.reserve(m_map.size());
    for (const auto& entry : m_map)
        keys.push_back(entry.first);
    return keys;
}

void BoxIndex::beginBatch() {
    // The dead count from before the batch lets rollbackNewest restore it in one step.
    m_batches.push_back({0, m_deadFrames});
}

void BoxIndex::put(const BoxKey& key, std::shared_ptr<const BoxValue> value, FrameSpan frame) {
    auto [at, inserted] = m_map.try_emplace(key);
    if (inserted) {
        m_undo.push_back({Undo::Kind::Inserted, &*at, {}, {}});
    } else {
        // The old entry moves into the log whole, undecoded bytes included, so m_storedCount stays
        // unchanged until the commit.
        m_undo.push_back({Undo::Kind::Replaced, &*at, std::move(at->second), {}});
        ++m_deadFrames;
    }
    // Needs an open batch, as remove does: the record is counted in the newest one.
    ++m_batches.back().undoCount;
    at->second = BoxEntry{std::move(value), nullptr, 0, frame};
}

bool BoxIndex::remove(const BoxKey& key) {
    const auto at = m_map.find(key);
    if (at == m_map.end())
        return false;
    m_undo.push_back({Undo::Kind::Removed, nullptr, {}, m_map.extract(at)});
    ++m_batches.back().undoCount;
    ++m_deadFrames;
    return true;
}

void BoxIndex::commitOldest(std::vector<std::shared_ptr<const BoxValue>>* released) {
    assert(!m_batches.empty());
    // Stored bytes stay alive while an undo log may still bring an entry back.
    for (std::size_t i = 0; i < m_batches.front().undoCount; ++i) {
        Undo& undo = m_undo[i];
        BoxEntry* old = nullptr;
        if (undo.kind == Undo::Kind::Replaced)
            old = &undo.old;
        else if (undo.kind == Undo::Kind::Removed)
            old = &undo.removed.mapped();
        if (!old)
            continue;
        dropStored(*old);
        if (released && old->value)
            released->push_back(std::move(old->value));
    }
    for (std::size_t i = 0; i < m_batches.front().undoCount; ++i)
        m_undo.pop_front();
    m_batches.pop_front();
}

void BoxIndex::rollbackNewest() {
    assert(!m_batches.empty());
    // Undone from last to first, because a batch may change a key more than once. After a put and
    // a remove of a new key, the removed node has to go back in before the Inserted record can
    // find and erase it.
    for (std::size_t i = 0; i < m_batches.back().undoCount; ++i) {
        Undo& undo = m_undo.back();
        switch (undo.kind) {
        case Undo::Kind::Inserted:
            m_map.erase(m_map.find(undo.entry->first));
            break;
        case Undo::Kind::Replaced:
            undo.entry->second = std::move(undo.old);
            break;
        case Undo::Kind::Removed:
            m_map.insert(std::move(undo.removed));
            break;
        }
        m_undo.pop_back();
    }
    m_deadFrames = m_batches.back().deadBefore;
    m_batches.pop_back();
}

void BoxIndex::clear() {
    assert(m_batches.empty());
    m_map.clear();
    m_storedBytes.reset();
    m_storedCount = 0;
    m_deadFrames = 0;
}

std::vector<FrameSpan> BoxIndex::liveFramesInKeyOrder(std::uint64_t end) const {
    std::vector<FrameSpan> frames;
    frames.reserve(m_map.size());
    for (const auto& entry : m_map)
        if (entry.second.frame.offset < end)
            frames.push_back(entry.second.frame);
    return frames;
}

void BoxIndex::moveToCompactedFile(const Relocation& relocation) {
    const auto shifted = [&](std::uint64_t offset) {
        // Bytes from oldEnd on move as one block: with oldEnd 1000 and copiedBytes 600, offset
        // 1040 becomes 640.
        return offset - relocation.oldEnd + relocation.copiedBytes;
    };
    // Every entry below oldEnd is one of the chosen frames (an entry that could come back to
    // life otherwise was undone, which cancels the compaction), and the map keeps key order:
    // a single walk along the chosen frames finds them all.
    std::size_t cursor = 0;
    for (auto& entry : m_map) {
        std::uint64_t& offset = entry.second.frame.offset;
        if (offset >= relocation.oldEnd) {
            offset = shifted(offset);
            continue;
        }
        // Chosen frames whose key was rewritten or removed since then match no map entry and are
        // stepped over.
        while (cursor < relocation.frames.size() && relocation.frames[cursor].offset != offset)
            ++cursor;
        assert(cursor < relocation.frames.size());
        offset = relocation.newOffsets[cursor++];
    }
    // Entries kept for undo are few: looked up one by one.
    const auto& moves = relocation.byOldOffset;
    for (Undo& undo : m_undo) {
        BoxEntry* old = undo.kind == Undo::Kind::Replaced  ? &undo.old
                        : undo.kind == Undo::Kind::Removed ? &undo.removed.mapped()
                                                           : nullptr;
        if (!old)
            continue;
        std::uint64_t& offset = old->frame.offset;
        if (offset >= relocation.oldEnd) {
            offset = shifted(offset);
            continue;
        }
        // Undo records lie in order of change, not of key, so each needs a binary search by old
        // offset.
        const auto at = std::lower_bound(
            moves.begin(), moves.end(), offset,
            [](const auto& move, std::uint64_t value) { return move.first < value; });
        assert(at != moves.end() && at->first == offset);
        offset = at->second;
    }
    // The saved counts shrink too, or a later rollback would bring back dead frames that the new
    // file does not hold.
    for (BatchMark& batch : m_batches)
        batch.deadBefore -= relocation.deadAtCopy;
    m_deadFrames -= relocation.deadAtCopy;
}
