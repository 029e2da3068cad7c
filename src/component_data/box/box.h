#pragma once

#include "box_disposal.h"
#include "box_event.h"
#include "box_fifo.h"
#include "box_files.h"
#include "box_index.h"
#include "box_key.h"
#include "box_stats.h"
#include "box_value.h"
#include "box_write.h"

#include <QObject>
#include <QTimer>
#include <chrono>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class BoxChannel;
class BoxFileSystem;
struct QueuedBatch;
class BoxWorker;
struct CompactionJob;

// One open box: a persistent map from keys to JSON values, kept in an append-only file.
//
// Reads are served from memory. A write (put, putAll, remove, removeAll) forms one batch: it
// changes memory at once and returns; the store's writer thread encodes the batch and hands
// its frames to the operating system in one write call, in the order the batches were made
// (batches waiting together share a call). When that write fails, the file is cut back to where
// the batch began, and that batch and every batch queued behind it are undone in memory, newest
// first; their BoxWrite handles carry the failure, and backgroundFailure is emitted. A value
// that cannot be stored at all is refused at once with BoxError(BadValue) and changes nothing.
// A caller that writes faster than the disk takes waits once 32 MiB of frames are queued.
// Values replaced or removed are freed on a background thread.
//
// Durability: a batch the writer accepted survives the end of the program (a crash or kill -9),
// because the operating system holds it. It reaches stable storage (surviving a power cut) when
// the box is flushed: on the writer thread shortly after writes (`flushDelay` after the first
// write not yet flushed), on flush(), on close(), and in a compaction, which flushes the new file
// before it replaces the old one and flushes the directory after. No flush ever runs on the
// box's own thread except in flush(), compact() and close(). The background flush needs the
// thread's event loop to run.
//
// Change events are emitted after the writer accepted the batch, from the event loop (or from
// a call that waits for writes: BoxWrite::waitForAccepted, flush, clear, compact, close).
//
// A box lives on the thread that opened it; use it from that thread only.
class Box : public QObject {
    Q_OBJECT

public:
    ~Box() override; // closes the box, logging a failure instead of throwing it

    const QString& name() const { return m_files.name; }

    // --- Reads, from memory.
    bool contains(const BoxKey& key) const;
    // The value, or null when absent. Valid until the key is written again or the box closes.
    const BoxValue* find(const BoxKey& key) const;
    // The value, or null when absent; the pointer keeps it alive after it is replaced, so it may
    // be read on another thread.
    std::shared_ptr<const BoxValue> findShared(const BoxKey& key) const;
    BoxValue get(const BoxKey& key, const BoxValue& fallback = nullptr) const;
    qsizetype size() const;
    bool isEmpty() const { return size() == 0; }
    std::vector<BoxKey> keys() const;     // in key order
    std::vector<BoxValue> values() const; // in key order
    BoxStats stats() const;

    // --- Writes. Each call is one batch.
    BoxWrite put(const BoxKey& key, BoxValue value);
    BoxWrite putAll(std::vector<std::pair<BoxKey, BoxValue>> entries);
    BoxWrite remove(const BoxKey& key);                  // nothing is written for an absent key
    BoxWrite removeAll(const std::vector<BoxKey>& keys); // likewise
    // Removes every entry: waits for queued writes, cuts the file to nothing, emits one
    // deletion event per former key. Throws BoxError when the file cannot be cut.
    void clear();

    // --- Watching. One event per frame of an accepted batch, in order. The connection ends
    // with `context`.
    QMetaObject::Connection watch(QObject* context, std::function<void(const BoxEvent&)> onEvent);
    QMetaObject::Connection watch(const BoxKey& key, QObject* context,
                                  std::function<void(const BoxEvent&)> onEvent);

    // --- Upkeep.
    // Waits for queued writes and writes everything to stable storage (blocks the caller).
    void flush();
    // Compacts now and waits for it (the store also compacts by itself in the background).
    void compact();
    // Waits for queued writes and a running compaction, and applies their outcomes.
    void waitForBackgroundWork();
    // Finishes queued writes and background work, flushes, closes the files and removes the
    // lock file. Later calls of any other method throw BoxError(Closed).
    void close();
    bool isClosed() const { return m_closed; }

signals:
    void changed(const BoxEvent& event);
    // A write, flush or compaction failed in the background (the text names the box).
    void backgroundFailure(const QString& message);

private:
    friend class BoxStore;
    friend class BoxWrite;
    struct Parts; // what opening hands to the constructor
    struct PendingBatch {
        std::uint64_t start;
        std::uint64_t end;
        std::shared_ptr<QueuedBatch> batch;
        std::vector<BoxEvent> events;
    };

    static std::unique_ptr<Box> open(BoxFiles files, std::shared_ptr<BoxFileSystem> fileSystem,
                                     std::shared_ptr<BoxWorker> writer,
                                     std::shared_ptr<BoxWorker> maintenance,
                                     std::chrono::milliseconds flushDelay);
    explicit Box(Parts&& parts);

    void checkOpen() const;
    template <typename AddFrames> BoxWrite writeBatch(AddFrames&& addFrames);
    std::shared_ptr<QueuedBatch> newBatch();
    void keepForReuse(std::shared_ptr<QueuedBatch>& batch);
    void addPut(const BoxKey& key, std::shared_ptr<const BoxValue> value);
    void addRemove(const BoxKey& key);

    // Runs `work` on the writer thread after everything queued before it and waits for it;
    // rethrows its failure.
    void runOnWriter(std::function<void()> work);
    void waitForWrite(std::uint64_t sequence);
    // Applies the writer's results: accepted and failed batches, flushes, compactions; then
    // starts a compaction when one is due, unless told not to (clear empties the index next).
    void collectResults(bool mayStartCompaction = true);
    void undoFrom(std::uint64_t sequence, const std::exception_ptr& error);

    void scheduleFlush();
    bool compactionDue() const;
    std::shared_ptr<CompactionJob> prepareCompaction();
    void startBackgroundCompaction();
    void finishCompaction(const std::shared_ptr<CompactionJob>& job, bool switched,
                          const std::exception_ptr& error);
    void cancelCompaction();
    void reportBackgroundFailure(const QString& what, const std::exception_ptr& error);

    BoxFiles m_files;
    std::shared_ptr<BoxFileSystem> m_fs;
    std::shared_ptr<BoxWorker> m_writer;
    std::shared_ptr<BoxWorker> m_maintenance;
    std::shared_ptr<BoxChannel> m_channel;
    BoxDisposal m_disposal; // of values replaced or removed
    BoxIndex m_index;
    std::uint64_t m_end = 0;         // where the next batch goes, counting queued batches
    std::uint64_t m_acceptedEnd = 0; // end of the last accepted batch
    bool m_closed = false;

    // The batch being built, and the batches queued for the writer (oldest first).
    std::uint64_t m_nextSequence = 1;
    std::shared_ptr<QueuedBatch> m_batch;
    // Accepted batches nobody held any more, for the next writes: most batches are one small
    // put, and a fresh allocation per put costs more than the put's other bookkeeping.
    std::vector<std::shared_ptr<QueuedBatch>> m_spareBatches;
    bool m_batchWatched = false;
    std::vector<BoxEvent> m_batchEvents;
    BoxFifo<PendingBatch> m_pending;
    std::uint64_t m_queuedBytes = 0; // frames of the pending batches

    QTimer m_flushTimer;
    bool m_dirty = false;
    bool m_flushQueued = false;
    bool m_directoryNeedsSync = false;

    std::shared_ptr<CompactionJob> m_compaction;
    std::exception_ptr m_compactionOutcome; // of the last compaction that ended
    qsizetype m_compactionRetryAt = 0;
    int m_compactions = 0;
};
