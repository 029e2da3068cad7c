#pragma once

#include "box_files.h"
#include "box_key.h"
#include "box_value.h"
#include "box_write.h"

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

class BoxFile;
class BoxFileLock;
class BoxFileSystem;
struct CompactionJob;

// One write batch on its way to the file: made by the box, written by the writer thread. The
// frames (a null value makes a deletion frame) are the writer's once queued; the state is the
// box's. The first frame sits inline: most batches hold one. The writer lets go of a batch
// before it reports the batch accepted, so the box may reuse a batch nobody else holds.
struct QueuedBatch {
    using Frame = std::pair<BoxKey, std::shared_ptr<const BoxValue>>;
    std::uint64_t sequence = 0;
    std::size_t bytes = 0; // of the encoded frames
    std::size_t frameCount = 0;
    Frame first;
    std::vector<Frame> more;
    BoxWriteState state;

    void add(const BoxKey& key, std::shared_ptr<const BoxValue> value) {
        if (frameCount++ == 0)
            first = {key, std::move(value)};
        else
            more.emplace_back(key, std::move(value));
    }
    template <typename F> void forEachFrame(F&& visit) const {
        if (frameCount > 0)
            visit(first);
        for (const Frame& frame : more)
            visit(frame);
    }
};

// The writer thread's side of one box: its open files and where the next frame goes. Every
// change of the data file happens here, on the store's writer thread, in the order the box
// asked for it; outcomes go back to the box as results it collects on its own thread.
class BoxChannel {
public:
    struct Result {
        enum class Kind {
            Accepted, // a batch reached the operating system
            Failed,   // a batch could not be written; the file was cut back to `start`
            Skipped,  // a batch queued behind a failed one
            Flushed,
            FlushFailed,
            Switched, // a compaction put its file in place (error: the directory flush failed)
            CompactionFailed,
        };
        Kind kind;
        std::uint64_t sequence = 0; // of a batch
        std::uint64_t start = 0;    // where the batch begins in the file
        std::exception_ptr error;
        std::shared_ptr<CompactionJob> job;
    };
    // --- Box thread: batches (and the go-ahead after a failure) in the order they were made.
    // Returns true when the writer must be asked to take them (drain()).
    bool enqueueBatch(std::shared_ptr<QueuedBatch> batch);
    bool enqueueResume();

    BoxChannel(BoxFiles files, std::shared_ptr<BoxFileSystem> fs, std::unique_ptr<BoxFileLock> lock,
               std::shared_ptr<BoxFile> data, std::uint64_t end);
    ~BoxChannel();

    // Called (on the writer thread) when results arrive and none were waiting.
    void setWake(std::function<void()> wake);

    // --- Writer thread.
    // Writes the queued batches, and those that come meanwhile, until none is left; so a task
    // posted after a batch was queued runs after the batch was written. Batches waiting
    // together go out in one write call (each batch is still written whole by a single call);
    // when it fails, the first of them fails and the rest are skipped, and so is every batch
    // after them until the box's go-ahead.
    void drain();
    void flush();
    void switchToCompacted(const std::shared_ptr<CompactionJob>& job);
    // These throw their failure.
    void flushNow();
    void clear();
    // Flushes and lets go of the data file.
    void close();
    // After close: bytes of a failed write could not be cut, so the lock file (whose batch
    // record marks them) must stay.
    bool keepsLockFile() const { return m_tailNeedsRepair; }

    // --- Any thread.
    std::shared_ptr<BoxFile> dataFile();
    std::vector<Result> takeResults();
    // The lock, once the writer is done with the box.
    std::unique_ptr<BoxFileLock> releaseLock();

private:
    struct Item {
        std::shared_ptr<QueuedBatch> batch; // null: the go-ahead after a failure
    };
    bool enqueue(Item item);
    void writeItems(std::vector<Item>& items);
    void writeGroup(std::vector<Item>& group);
    void releaseFrames(std::vector<Item>& group);
    void push(Result result);
    void pushAccepted(); // the batches of m_accepted, under one lock
    void repairTail();

    BoxFiles m_files;
    std::shared_ptr<BoxFileSystem> m_fs;
    std::unique_ptr<BoxFileLock> m_lock;
    // Writer thread only:
    std::uint64_t m_end;
    bool m_failed = false;
    bool m_tailNeedsRepair = false;
    bool m_directoryNeedsSync = false;
    std::string m_buffer;
    // Kept between drains, so that neither thread allocates for them once they have grown: the
    // inbox and this trade places at each drain.
    std::vector<Item> m_draining;
    std::vector<Item> m_group;
    std::vector<std::pair<std::uint64_t, std::size_t>> m_accepted; // sequence and bytes

    std::mutex m_mutex; // guards what follows
    std::shared_ptr<BoxFile> m_data;
    std::vector<Result> m_results;
    bool m_wakePending = false;
    std::vector<Item> m_inbox;
    bool m_drainPosted = false; // until a drain found the inbox empty
    std::function<void()> m_wake;
};
