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

void BoxIndex::dropStored(const BoxEntry& entry) {
    if (entry.stored && --m_storedCount == 0)
        m_storedBytes.reset();
}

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

void BoxIndex::beginBatch() { m_batches.push_back({{}, m_deadFrames}); }

void BoxIndex::put(const BoxKey& key, std::shared_ptr<const BoxValue> value, FrameSpan frame) {
    auto [at, inserted] = m_map.try_emplace(key);
    auto& undo = m_batches.back().undo;
    if (inserted) {
        undo.push_back({Undo::Kind::Inserted, key, {}, {}});
    } else {
        undo.push_back({Undo::Kind::Replaced, key, std::move(at->second), {}});
        ++m_deadFrames;
    }
    at->second = BoxEntry{std::move(value), nullptr, 0, frame};
}

bool BoxIndex::remove(const BoxKey& key) {
    const auto at = m_map.find(key);
    if (at == m_map.end())
        return false;
    m_batches.back().undo.push_back({Undo::Kind::Removed, {}, {}, m_map.extract(at)});
    ++m_deadFrames;
    return true;
}

void BoxIndex::commitOldest() {
    assert(!m_batches.empty());
    // Stored bytes stay alive while an undo log may still bring an entry back.
    for (const Undo& undo : m_batches.front().undo) {
        if (undo.kind == Undo::Kind::Replaced)
            dropStored(undo.old);
        else if (undo.kind == Undo::Kind::Removed)
            dropStored(undo.removed.mapped());
    }
    m_batches.pop_front();
}

void BoxIndex::rollbackNewest() {
    assert(!m_batches.empty());
    BatchLog& batch = m_batches.back();
    for (auto undo = batch.undo.rbegin(); undo != batch.undo.rend(); ++undo) {
        switch (undo->kind) {
        case Undo::Kind::Inserted:
            m_map.erase(undo->key);
            break;
        case Undo::Kind::Replaced:
            m_map.find(undo->key)->second = std::move(undo->old);
            break;
        case Undo::Kind::Removed:
            m_map.insert(std::move(undo->removed));
            break;
        }
    }
    m_deadFrames = batch.deadBefore;
    m_batches.pop_back();
}

void BoxIndex::clear() {
    assert(m_batches.empty());
    m_map.clear();
    m_storedBytes.reset();
    m_storedCount = 0;
    m_deadFrames = 0;
}

std::vector<FrameSpan> BoxIndex::liveFramesByOffset() const {
    std::vector<FrameSpan> frames;
    frames.reserve(m_map.size());
    for (const auto& entry : m_map)
        frames.push_back(entry.second.frame);
    std::sort(frames.begin(), frames.end(),
              [](const FrameSpan& a, const FrameSpan& b) { return a.offset < b.offset; });
    return frames;
}

void BoxIndex::moveToCompactedFile(const std::vector<FrameSpan>& copied, std::uint64_t oldEnd,
                                   qsizetype deadAtCopy) {
    std::uint64_t copiedBytes = 0;
    std::vector<std::uint64_t> newOffsets;
    newOffsets.reserve(copied.size());
    for (const FrameSpan& frame : copied) {
        newOffsets.push_back(copiedBytes);
        copiedBytes += frame.length;
    }
    const auto move = [&](BoxEntry& entry) {
        std::uint64_t& offset = entry.frame.offset;
        if (offset >= oldEnd) {
            offset = offset - oldEnd + copiedBytes;
            return;
        }
        const auto at = std::lower_bound(
            copied.begin(), copied.end(), offset,
            [](const FrameSpan& frame, std::uint64_t value) { return frame.offset < value; });
        // Every entry that can be live again was live when the frames were chosen.
        assert(at != copied.end() && at->offset == offset);
        offset = newOffsets[std::size_t(at - copied.begin())];
    };
    for (auto& entry : m_map)
        move(entry.second);
    for (BatchLog& batch : m_batches) {
        for (Undo& undo : batch.undo) {
            if (undo.kind == Undo::Kind::Replaced)
                move(undo.old);
            else if (undo.kind == Undo::Kind::Removed)
                move(undo.removed.mapped());
        }
        batch.deadBefore -= deadAtCopy;
    }
    m_deadFrames -= deadAtCopy;
}
