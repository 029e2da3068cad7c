/*
 * Carries one box's batches to its data file and the outcomes back. The box thread fills the
 * inbox; drain() empties it in rounds, writeItems() forms groups, and writeGroup() encodes each
 * group and writes it at m_end, which a write moves forward only on success. Results gather under
 * m_mutex until takeResults(). After a failed write nothing more is written until an item without
 * a batch, the go-ahead, arrives through the same inbox. Compaction, clearing and closing share
 * m_end and the failure flags without a lock, so they belong on the writer thread too.
 */
#include "box_channel.h"

#include "batch_record.h"
#include "box_file_system.h"
#include "box_frame.h"
#include "box_jobs.h"
#include "frame_copy.h"

#include <cassert>

namespace {

// A write buffer that grew beyond this is given back after use.
constexpr std::size_t keptBufferCapacity = 1 << 20;
// Batches waiting together are written in one call up to this size.
constexpr std::size_t maxGroupBytes = 4 << 20;

} // namespace

BoxChannel::BoxChannel(BoxFiles files, std::shared_ptr<BoxFileSystem> fs,
                       std::unique_ptr<BoxFileLock> lock, std::shared_ptr<BoxFile> data,
                       std::uint64_t end)
    : m_files(std::move(files))
    , m_fs(std::move(fs))
    , m_lock(std::move(lock))
    , m_end(end)
    , m_data(std::move(data)) {}

BoxChannel::~BoxChannel() = default;

void BoxChannel::setWake(std::function<void()> wake) {
    std::lock_guard lock(m_mutex);
    m_wake = std::move(wake);
}

// Only the first result since the last takeResults() calls the wake function. It is copied under
// the lock and called outside it, so it may itself call into the channel.
void BoxChannel::push(Result result) {
    std::function<void()> wake;
    {
        std::lock_guard lock(m_mutex);
        m_results.push_back(std::move(result));
        if (!std::exchange(m_wakePending, true))
            wake = m_wake;
    }
    if (wake)
        wake();
}

void BoxChannel::pushAccepted() {
    std::function<void()> wake;
    {
        std::lock_guard lock(m_mutex);
        // Each batch starts at the running m_end: with m_end at 100 and batches of 40 and 60
        // bytes, the starts are 100 and 140, and m_end finishes at 200.
        for (const auto& [sequence, bytes] : m_accepted) {
            m_results.push_back({Result::Kind::Accepted, sequence, m_end, nullptr, nullptr});
            m_end += bytes;
        }
        if (!std::exchange(m_wakePending, true))
            wake = m_wake;
    }
    if (wake)
        wake();
}

std::vector<BoxChannel::Result> BoxChannel::takeResults() {
    std::lock_guard lock(m_mutex);
    // Reset under the same lock that empties the list, so the next result pushed wakes the box
    // again.
    m_wakePending = false;
    return std::exchange(m_results, {});
}

std::shared_ptr<BoxFile> BoxChannel::dataFile() {
    std::lock_guard lock(m_mutex);
    return m_data;
}

// Takes no mutex, while repairTail(), writeGroup() and clear() use m_lock unchecked: none of them
// may run after this.
std::unique_ptr<BoxFileLock> BoxChannel::releaseLock() {
    return std::move(m_lock);
}

// Cuts off whatever a failed write left beyond m_end. The flag falls only after both steps
// succeeded, so a repair that throws can be repeated whole.
void BoxChannel::repairTail() {
    m_data->truncate(m_end);
    clearBatchRecord(m_lock->file());
    m_tailNeedsRepair = false;
}

bool BoxChannel::enqueue(Item item) {
    std::lock_guard lock(m_mutex);
    m_inbox.push_back(std::move(item));
    // True only when no drain is posted or running. A running drain finds the item itself, because
    // it lowers the flag under this lock and only on seeing the inbox empty.
    return !std::exchange(m_drainPosted, true);
}

bool BoxChannel::enqueueBatch(std::shared_ptr<QueuedBatch> batch) {
    return enqueue({std::move(batch)});
}

bool BoxChannel::enqueueResume() {
    return enqueue({nullptr});
}

void BoxChannel::drain() {
    for (;;) {
        {
            std::lock_guard lock(m_mutex);
            if (m_inbox.empty()) {
                m_drainPosted = false;
                return;
            }
            m_draining.swap(m_inbox);
        }
        writeItems(m_draining);
        m_draining.clear();
    }
}

void BoxChannel::writeItems(std::vector<Item>& items) {
    std::vector<Item>& group = m_group;
    std::size_t groupBytes = 0;
    for (Item& item : items) {
        if (!item.batch) {
            writeGroup(group);
            groupBytes = 0;
            m_failed = false;
            continue;
        }
        if (m_failed) {
            push({Result::Kind::Skipped, item.batch->sequence, m_end, nullptr, nullptr});
            continue;
        }
        // A batch is not split. With 3 MiB in the group, a 2 MiB batch would pass the limit, so
        // the 3 MiB go out first; a batch above the limit gets a call of its own.
        if (groupBytes + item.batch->bytes > maxGroupBytes) {
            writeGroup(group);
            groupBytes = 0;
        }
        groupBytes += item.batch->bytes;
        group.push_back(std::move(item));
    }
    writeGroup(group);
}

void BoxChannel::writeGroup(std::vector<Item>& group) {
    if (group.empty() || m_failed) {
        releaseFrames(group);
        return;
    }
    std::size_t frames = 0;
    try {
        // A cut that failed earlier is due now: a shorter write at m_end would leave old bytes
        // standing behind it.
        if (m_tailNeedsRepair)
            repairTail();
        m_buffer.clear();
        for (const Item& item : group) {
            [[maybe_unused]] const std::size_t before = m_buffer.size();
            item.batch->forEachFrame([&](const QueuedBatch::Frame& frame) {
                boxframe::appendFrame(m_buffer, frame.first, frame.second.get());
            });
            assert(m_buffer.size() - before == item.batch->bytes);
            frames += item.batch->frameCount;
        }
        // The range is noted before any of its bytes reach the data file: with m_end at 200 and 90
        // bytes encoded, it runs from 200 to 290.
        if (frames > 1)
            writeBatchRecord(m_lock->file(), {m_end, m_end + m_buffer.size()});
        m_data->writeAt(m_end, m_buffer.data(), m_buffer.size());
    } catch (...) {
        const std::exception_ptr error = std::current_exception();
        m_failed = true;
        // m_end has not moved for this group, so the cut removes all of it, even batches whose
        // bytes got out. That is why the later ones are reported as skipped.
        try {
            repairTail();
        } catch (...) {
            m_tailNeedsRepair = true; // tried again before the next write and on close
        }
        push({Result::Kind::Failed, group.front().batch->sequence, m_end, error, nullptr});
        for (std::size_t i = 1; i < group.size(); ++i)
            push({Result::Kind::Skipped, group[i].batch->sequence, m_end, nullptr, nullptr});
        releaseFrames(group);
        return;
    }
    // The batches are let go of before they are announced: the box may then reuse them.
    m_accepted.clear();
    for (const Item& item : group)
        m_accepted.emplace_back(item.batch->sequence, item.batch->bytes);
    releaseFrames(group);
    pushAccepted();
    if (m_buffer.capacity() > keptBufferCapacity)
        std::string().swap(m_buffer);
}

void BoxChannel::releaseFrames(std::vector<Item>& group) {
    // The frames are done with; the box may keep the batch (its state) a while longer.
    for (Item& item : group) {
        item.batch->first.second.reset();
        item.batch->more.clear();
    }
    group.clear();
}

void BoxChannel::flushNow() {
    m_data->sync();
    // Lowered only after the directory flush succeeds, so a failed one is repeated by the next
    // flush.
    if (m_directoryNeedsSync) {
        m_fs->syncDirectory(m_files.directory);
        m_directoryNeedsSync = false;
    }
}

void BoxChannel::flush() {
    try {
        flushNow();
    } catch (...) {
        push({Result::Kind::FlushFailed, 0, 0, std::current_exception(), nullptr});
        return;
    }
    push({Result::Kind::Flushed, 0, 0, nullptr, nullptr});
}

// Appends what was written since the copy, then renames the copy over the data file and swaps
// m_data. A failure up to the rename discards the copy and leaves the old file in use with m_end
// unchanged.
void BoxChannel::switchToCompacted(const std::shared_ptr<CompactionJob>& job) {
    // The job's hold on the old file ends here: closing a replaced file frees its blocks, which
    // is no work for the box's thread, where the job ends.
    auto releaseSource = [&] { job->source.reset(); };
    auto discard = [&](std::exception_ptr error) {
        releaseSource();
        if (job->target) {
            job->target.reset();
            try {
                m_fs->remove(job->path);
            } catch (...) {
                // Removed at the next opening.
            }
        }
        push({Result::Kind::CompactionFailed, 0, 0, error, job});
    };
    if (job->cancelled || m_failed || job->error) {
        // A null error tells the box that the copy was dropped for a cancellation or a failed
        // write, not for an error of its own.
        discard(job->cancelled || m_failed ? nullptr : job->error);
        return;
    }
    try {
        if (m_tailNeedsRepair)
            repairTail();
        // Frames written while the copy ran follow the copied ones.
        copyBytes(*m_data, job->oldEnd, m_end, *job->target, job->copiedBytes);
        job->target->sync();
        // Offsets in the batch record would mean nothing in the new file.
        clearBatchRecord(m_lock->file());
        m_fs->rename(job->path, m_files.data());
    } catch (...) {
        discard(std::current_exception());
        return;
    }
    std::shared_ptr<BoxFile> replaced;
    {
        // dataFile() reads m_data from other threads, hence the lock; the old file is let go of
        // only after it is released.
        std::lock_guard lock(m_mutex);
        replaced = std::exchange(m_data, std::move(job->target));
    }
    replaced.reset();
    releaseSource();
    // If the copy turned 1000 old bytes into 600 and m_end has since reached 1150, the new end is
    // 600 + 150 = 750.
    m_end = job->copiedBytes + (m_end - job->oldEnd);
    std::exception_ptr error;
    try {
        m_fs->syncDirectory(m_files.directory);
    } catch (...) {
        // The rename cannot be taken back, so the job still counts as switched; the next
        // flushNow() tries the directory again.
        m_directoryNeedsSync = true;
        error = std::current_exception();
    }
    push({Result::Kind::Switched, 0, 0, error, job});
}

void BoxChannel::clear() {
    // The record goes first: a crash in between leaves the old, whole file.
    clearBatchRecord(m_lock->file());
    m_data->truncate(0);
    m_end = 0;
    // An empty file has no tail to repair, and writing resumes without a go-ahead.
    m_failed = false;
    m_tailNeedsRepair = false;
}

// The data file is let go of even when the repair or flush throws; the failure is rethrown
// afterwards. The repair comes first so that the flush covers the cut.
void BoxChannel::close() {
    std::exception_ptr failure;
    try {
        if (m_tailNeedsRepair)
            repairTail();
        flushNow();
    } catch (...) {
        failure = std::current_exception();
    }
    {
        std::lock_guard lock(m_mutex);
        m_data.reset();
    }
    if (failure)
        std::rethrow_exception(failure);
}
