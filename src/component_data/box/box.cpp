/*
 * Answers reads from an in-memory index and hands writes to a background writer. writeBatch()
 * changes the index, notes the batch in m_pending and queues it on the channel; collectResults()
 * later takes the writer's verdicts, commits or rolls back, and emits changed() for accepted
 * batches. Each batch builds on the one before, so m_pending and the index's open batches must
 * keep the same order: commits take the oldest, undoing takes the newest. m_end counts queued
 * frames too, while m_acceptedEnd moves only when the writer has accepted them.
 */
#include "box.h"

#include "box_channel.h"
#include "box_error.h"
#include "box_frame.h"
#include "box_jobs.h"
#include "box_log.h"
#include "box_parts.h"
#include "box_worker.h"
#include "framework/logger.h"

#include <QMetaMethod>
#include <cassert>

Box::Box(Parts&& parts)
    : m_files(std::move(parts.files))
    , m_fs(std::move(parts.fs))
    , m_writer(std::move(parts.writer))
    , m_maintenance(std::move(parts.maintenance))
    , m_channel(std::move(parts.channel))
    , m_disposal(m_maintenance)
    , m_index(std::move(parts.index))
    , m_end(parts.end)
    , m_acceptedEnd(parts.end) {
    // Lets a queued connection carry a BoxEvent.
    qRegisterMetaType<BoxEvent>();
    // The writer posts at most one wake-up at a time; the box outlives every task it queued.
    m_channel->setWake([this] {
        // The queued call makes results arrive through the box's own event loop instead of inside
        // the writer's task.
        QMetaObject::invokeMethod(
            this, [this] { collectResults(); }, Qt::QueuedConnection);
    });
    m_flushTimer.setSingleShot(true);
    m_flushTimer.setInterval(parts.flushDelay);
    connect(&m_flushTimer, &QTimer::timeout, this, [this] {
        if (m_closed || m_flushQueued || !m_dirty)
            return;
        // Dirty turns into queued here, which keeps a second flush from being posted until a
        // result clears m_flushQueued.
        m_dirty = false;
        m_flushQueued = true;
        m_writer->post([channel = m_channel] { channel->flush(); });
    });
}

// An exception leaving a destructor would end the program, so a failed close is only logged. A
// caller that must know about the failure calls close() itself first.
Box::~Box() {
    try {
        close();
    } catch (...) {
        L::e(QStringLiteral("box store: closing box \"%1\" failed: %2")
                 .arg(name(), failureText(std::current_exception())),
             lcBox());
    }
}

void Box::checkOpen() const {
    if (m_closed)
        throw BoxError(BoxError::Kind::Closed, QStringLiteral("box \"%1\" is closed").arg(name()));
}

// --- Reads

bool Box::contains(const BoxKey& key) const {
    checkOpen();
    return m_index.contains(key);
}

const BoxValue* Box::find(const BoxKey& key) const {
    checkOpen();
    return m_index.find(key);
}

// The returned pointer keeps the value alive even after a later write replaces it; the bare
// pointer from find() gives no such hold.
std::shared_ptr<const BoxValue> Box::findShared(const BoxKey& key) const {
    checkOpen();
    return m_index.findShared(key);
}

BoxValue Box::get(const BoxKey& key, const BoxValue& fallback) const {
    const BoxValue* value = find(key);
    return value ? *value : fallback;
}

qsizetype Box::size() const {
    checkOpen();
    return m_index.size();
}

std::vector<BoxKey> Box::keys() const {
    checkOpen();
    return m_index.keys();
}

std::vector<BoxValue> Box::values() const {
    checkOpen();
    std::vector<BoxValue> values;
    values.reserve(std::size_t(m_index.size()));
    m_index.forEach([&](const BoxKey&, const BoxValue& value) { values.push_back(value); });
    return values;
}

BoxStats Box::stats() const {
    checkOpen();
    BoxStats stats;
    stats.liveKeys = m_index.size();
    stats.deadFrames = m_index.deadFrames();
    // Includes frames still queued, so it can be ahead of the file on disk.
    stats.fileSize = m_end;
    stats.compactions = m_compactions;
    stats.compacting = m_compaction != nullptr;
    stats.queuedWrites = qsizetype(m_pending.size());
    // Durable means no batch awaits its result, no accepted change awaits a flush, no flush is
    // under way and no directory sync is owed.
    stats.durable = m_pending.empty() && !m_dirty && !m_flushQueued && !m_directoryNeedsSync;
    return stats;
}

// --- Writes

namespace {

// Looked up once: every write asks whether anyone watches the box.
const QMetaMethod& changedSignal() {
    static const QMetaMethod signal = QMetaMethod::fromSignal(&Box::changed);
    return signal;
}

// A caller that writes faster than the disk takes it waits while this many bytes of frames are
// queued: bursts pass at memory speed, memory held by queued batches stays bounded.
constexpr std::uint64_t maxQueuedBytes = 32 << 20;

} // namespace

// Runs addFrames between opening an index batch and queueing the frames. If it throws, the index
// batch is rolled back and the collected events and frames are dropped, so the box is as it was
// before. A batch without frames is rolled back too and gets neither a sequence number nor a place
// in the queue.
template <typename AddFrames> BoxWrite Box::writeBatch(AddFrames&& addFrames) {
    checkOpen();
    // The limit is tested before the new batch is measured, so one batch may overshoot it: with 31
    // MiB queued a 10 MiB write still passes, and the next one waits.
    if (m_queuedBytes >= maxQueuedBytes)
        waitForWrite(m_pending.back().batch->sequence);
    m_batch = newBatch();
    // Asked once per batch: a watcher connected later gets no event for this one, and unwatched
    // writes skip collecting events.
    m_batchWatched = isSignalConnected(changedSignal());
    m_index.beginBatch();
    try {
        addFrames();
    } catch (...) {
        m_index.rollbackNewest();
        m_batchEvents.clear();
        m_batch.reset();
        throw;
    }
    std::shared_ptr<QueuedBatch> batch = std::move(m_batch);
    if (batch->frameCount == 0) {
        m_index.rollbackNewest(); // nothing changed, nothing to write
        return BoxWrite();
    }
    batch->sequence = m_nextSequence++;
    batch->state.box = this;
    batch->state.sequence = batch->sequence;
    const std::size_t bytes = batch->bytes;
    // This pointer addresses the state but shares ownership of the whole batch, so a BoxWrite
    // handle keeps the batch alive and out of keepForReuse().
    std::shared_ptr<BoxWriteState> state(batch, &batch->state);
    // The range is a forecast that collectResults() checks against the writer's start. With m_end
    // at 100 and 40 bytes of frames it is 100 to 140, and the next batch starts at 140.
    m_pending.push_back({m_end, m_end + bytes, batch, std::exchange(m_batchEvents, {})});
    if (m_channel->enqueueBatch(std::move(batch)))
        m_writer->post([channel = m_channel] { channel->drain(); });
    m_queuedBytes += bytes;
    m_end += bytes;
    return BoxWrite(std::move(state));
}

std::shared_ptr<QueuedBatch> Box::newBatch() {
    if (m_spareBatches.empty())
        return std::make_shared<QueuedBatch>();
    std::shared_ptr<QueuedBatch> batch = std::move(m_spareBatches.back());
    m_spareBatches.pop_back();
    return batch;
}

void Box::keepForReuse(std::shared_ptr<QueuedBatch>& batch) {
    // Held elsewhere (a BoxWrite handle), or grown large by a big putAll: left to go.
    constexpr std::size_t maxSpares = 256;
    constexpr std::size_t maxSpareFrames = 16;
    if (batch.use_count() != 1 || batch->more.capacity() > maxSpareFrames ||
        m_spareBatches.size() >= maxSpares)
        return;
    // The writer has let go of the frames; the rest goes back to how a new batch starts.
    assert(!batch->first.second && batch->more.empty());
    batch->sequence = 0;
    batch->bytes = 0;
    batch->frameCount = 0;
    batch->first.first = BoxKey();
    batch->state = BoxWriteState();
    m_spareBatches.push_back(std::move(batch));
}

void Box::addPut(const BoxKey& key, std::shared_ptr<const BoxValue> value) {
    const std::uint32_t length = boxframe::frameLength(key, value.get()); // checks the value
    // Frames of one batch follow each other: with m_end at 100 and a first frame of 30 bytes, the
    // second starts at 130. So m_batch->bytes may grow only after this line has used it.
    const FrameSpan frame{m_end + m_batch->bytes, length};
    if (m_batchWatched)
        m_batchEvents.push_back({key, value, false});
    m_index.put(key, value, frame);
    // Moved only here, after the event and the index have been given the value.
    m_batch->add(key, std::move(value));
    m_batch->bytes += length;
}

// A key the index does not hold adds no frame, so removing only missing keys writes nothing. A
// null value in the batch marks a removal.
void Box::addRemove(const BoxKey& key) {
    if (!m_index.remove(key))
        return;
    if (m_batchWatched)
        m_batchEvents.push_back({key, nullptr, true});
    m_batch->bytes += boxframe::frameLength(key, nullptr);
    m_batch->add(key, nullptr);
}

BoxWrite Box::put(const BoxKey& key, BoxValue value) {
    return writeBatch([&] { addPut(key, std::make_shared<const BoxValue>(std::move(value))); });
}

// The entries form one batch: they are accepted or undone together, and an exception at one entry
// also drops those added before it.
BoxWrite Box::putAll(std::vector<std::pair<BoxKey, BoxValue>> entries) {
    return writeBatch([&] {
        for (auto& [key, value] : entries)
            addPut(key, std::make_shared<const BoxValue>(std::move(value)));
    });
}

BoxWrite Box::remove(const BoxKey& key) {
    return writeBatch([&] { addRemove(key); });
}

BoxWrite Box::removeAll(const std::vector<BoxKey>& keys) {
    return writeBatch([&] {
        for (const BoxKey& key : keys)
            addRemove(key);
    });
}

// Unlike the other writes, this one waits for the writer and has no handle to return; a failure is
// thrown to the caller, with the index not yet cleared.
void Box::clear() {
    checkOpen();
    cancelCompaction();
    try {
        runOnWriter([channel = m_channel] { channel->clear(); });
    } catch (...) {
        collectResults();
        throw;
    }
    // False keeps a new compaction from starting over frames that are about to vanish.
    collectResults(false);
    assert(m_pending.empty() && !m_compaction);
    std::vector<BoxEvent> events;
    // The keys must be gathered before the index is cleared, while the events go out last, when
    // the box is already empty for a slot that reads it.
    if (isSignalConnected(changedSignal()))
        for (BoxKey& key : m_index.keys())
            events.push_back({std::move(key), nullptr, true});
    m_index.clear();
    m_end = 0;
    m_acceptedEnd = 0;
    scheduleFlush();
    for (const BoxEvent& event : events)
        emit changed(event);
}

// --- Results of the writer

void Box::waitForWrite(std::uint64_t sequence) {
    // m_pending is in sequence order, so a front of 7 means that write 5 is already settled.
    if (m_closed || m_pending.empty() || m_pending.front().batch->sequence > sequence)
        return;
    // The task is empty because only the wait matters; the results are then collected here without
    // waiting for the queued wake-up.
    runOnWriter([] {});
    collectResults();
}

// Applies the writer's results in the order they were given. Events are held until the end, when
// the index, the queue and the counters agree again, because a slot may call back into the box.
void Box::collectResults(bool mayStartCompaction) {
    std::vector<BoxEvent> events;
    bool accepted = false;
    for (BoxChannel::Result& result : m_channel->takeResults()) {
        switch (result.kind) {
        case BoxChannel::Result::Kind::Accepted: {
            // Taken off the queue first: finishing the write may run a continuation that
            // writes again.
            PendingBatch batch = std::move(m_pending.front());
            m_pending.pop_front();
            // The writer put the batch exactly where its frames were counted to go.
            assert(batch.batch->sequence == result.sequence && batch.start == result.start);
            m_index.commitOldest(&m_disposal.collected());
            m_acceptedEnd = batch.end;
            m_queuedBytes -= batch.end - batch.start;
            for (BoxEvent& event : batch.events)
                events.push_back(std::move(event));
            // Comes after the index and byte counts are updated, since a continuation may use the
            // box at once. A null error reports success.
            batch.batch->state.finish(nullptr);
            keepForReuse(batch.batch);
            accepted = true;
            break;
        }
        case BoxChannel::Result::Kind::Failed:
            undoFrom(result.sequence, result.error);
            // Later frames are counted from where the failed batch began: if batches at 100 and
            // 140 are undone, the next one starts at 100.
            m_end = result.start;
            if (m_channel->enqueueResume())
                m_writer->post([channel = m_channel] { channel->drain(); });
            reportBackgroundFailure(QStringLiteral("writing"), result.error);
            break;
        case BoxChannel::Result::Kind::Skipped:
            break; // undone with the failed batch before it
        case BoxChannel::Result::Kind::Flushed:
            // m_dirty is left as it is, so changes marked since this flush was queued still get a
            // flush of their own.
            m_flushQueued = false;
            m_directoryNeedsSync = false;
            break;
        case BoxChannel::Result::Kind::FlushFailed:
            m_flushQueued = false;
            m_dirty = true;
            reportBackgroundFailure(QStringLiteral("flushing"), result.error);
            break;
        case BoxChannel::Result::Kind::Switched:
            finishCompaction(result.job, true, result.error);
            break;
        case BoxChannel::Result::Kind::CompactionFailed:
            finishCompaction(result.job, false, result.error);
            break;
        }
    }
    m_disposal.handOver();
    // Besides new frames this covers a failed flush, which set m_dirty above, and a timer that
    // fired during an earlier flush and did nothing.
    if (accepted || (m_dirty && !m_flushQueued))
        scheduleFlush();
    if (mayStartCompaction && compactionDue())
        startBackgroundCompaction();
    for (const BoxEvent& event : events)
        emit changed(event);
}

// With 5, 6 and 7 pending and 5 failing, 7, 6 and 5 are rolled back in that order. Their events go
// with them, so watchers hear nothing of undone writes. Batch 5 reports the original error, the
// others one that names an earlier write as the cause.
void Box::undoFrom(std::uint64_t sequence, const std::exception_ptr& error) {
    // Later batches were built on this one: they go too, newest first.
    while (!m_pending.empty() && m_pending.back().batch->sequence >= sequence) {
        PendingBatch batch = std::move(m_pending.back());
        m_pending.pop_back(); // before a continuation of the failed write can write again
        m_index.rollbackNewest();
        std::exception_ptr failure = error;
        if (batch.batch->sequence != sequence)
            failure = std::make_exception_ptr(BoxError(
                BoxError::Kind::Io,
                QStringLiteral("box \"%1\": an earlier write queued before this one failed: %2")
                    .arg(name(), failureText(error))));
        m_queuedBytes -= batch.end - batch.start;
        batch.batch->state.finish(failure);
    }
    if (m_compaction)
        m_compaction->cancelled = true; // its choice of frames may include undone ones
}

// --- Watching

QMetaObject::Connection Box::watch(QObject* context, std::function<void(const BoxEvent&)> onEvent) {
    // The connection ends when `context` is destroyed, so the callback may use what that object
    // owns.
    return connect(this, &Box::changed, context, std::move(onEvent));
}

QMetaObject::Connection Box::watch(const BoxKey& key, QObject* context,
                                   std::function<void(const BoxEvent&)> onEvent) {
    // The key is copied into the callback, which is run for every change of the box and passes on
    // only those with an equal key.
    return connect(this, &Box::changed, context,
                   [key, onEvent = std::move(onEvent)](const BoxEvent& event) {
                       if (event.key == key)
                           onEvent(event);
                   });
}
