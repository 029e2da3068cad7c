// Flushing, compaction and closing of a box.
#include "box.h"
#include "box_channel.h"
#include "box_error.h"
#include "box_file_system.h"
#include "box_jobs.h"
#include "box_log.h"
#include "box_worker.h"
#include "framework/logger.h"

#include <future>

namespace {

// Compaction rule: more than this many dead frames…
constexpr qsizetype compactionMinDead = 60;
// …and more dead frames per live key than this.
constexpr double compactionMinRatio = 0.15;

} // namespace

void Box::reportBackgroundFailure(const QString& what, const std::exception_ptr& error) {
    const QString message = QStringLiteral("box store: %1 of box \"%2\" failed: %3")
                                .arg(what, name(), failureText(error));
    L::e(message, lcBox());
    emit backgroundFailure(message);
}

void Box::runOnWriter(std::function<void()> work) {
    // The task owns what it touches: the waiting thread may return while set_value unwinds.
    auto done = std::make_shared<std::promise<void>>();
    std::future<void> finished = done->get_future();
    m_writer->post([work = std::move(work), done] {
        try {
            work();
            done->set_value();
        } catch (...) {
            done->set_exception(std::current_exception());
        }
    });
    finished.get();
}

// --- Flushing

void Box::scheduleFlush() {
    m_dirty = true;
    if (!m_flushTimer.isActive() && !m_closed)
        m_flushTimer.start();
}

void Box::flush() {
    checkOpen();
    m_flushTimer.stop();
    try {
        runOnWriter([channel = m_channel] { channel->flushNow(); });
    } catch (...) {
        collectResults();
        m_dirty = true;
        throw;
    }
    collectResults();
    m_flushTimer.stop();
    m_dirty = false;
    m_directoryNeedsSync = false;
}

// --- Compaction

bool Box::compactionDue() const {
    const qsizetype dead = m_index.deadFrames();
    const qsizetype live = m_index.size();
    return !m_closed && !m_compaction && dead > compactionMinDead && dead >= m_compactionRetryAt &&
           (live == 0 || double(dead) / double(live) > compactionMinRatio);
}

std::shared_ptr<CompactionJob> Box::prepareCompaction() {
    auto job = std::make_shared<CompactionJob>();
    // Only frames the writer has accepted are copied; those queued after them follow them.
    job->frames = m_index.liveFramesInKeyOrder(m_acceptedEnd);
    job->oldEnd = m_acceptedEnd;
    job->deadAtCopy = m_index.deadFrames();
    job->source = m_channel->dataFile();
    job->fs = m_fs;
    job->path = m_files.compaction();
    return job;
}

void Box::startBackgroundCompaction() {
    auto job = prepareCompaction();
    m_compaction = job;
    m_maintenance->post([job, writer = m_writer, channel = m_channel] {
        job->run();
        // The writer puts the file in place (or drops it) after the writes queued so far.
        writer->post([job, channel] { channel->switchToCompacted(job); });
        job->copied.set_value();
    });
}

void Box::finishCompaction(const std::shared_ptr<CompactionJob>& job, bool switched,
                           const std::exception_ptr& error) {
    if (m_compaction == job)
        m_compaction.reset();
    m_compactionOutcome = error;
    if (switched) {
        // Batches queued after the copied frames moved with the rest of the file.
        const auto move = [&](std::uint64_t& offset) {
            offset = offset - job->oldEnd + job->copiedBytes;
        };
        m_index.moveToCompactedFile({job->frames, job->newOffsets, job->byOldOffset, job->oldEnd,
                                     job->copiedBytes, job->deadAtCopy});
        for (PendingBatch& batch : m_pending) {
            move(batch.start);
            move(batch.end);
        }
        move(m_end);
        move(m_acceptedEnd);
        ++m_compactions;
        m_compactionRetryAt = 0;
        if (error) { // the directory flush failed: the next flush tries it again
            m_directoryNeedsSync = true;
            scheduleFlush();
            if (job->background)
                reportBackgroundFailure(QStringLiteral("compaction"), error);
        }
        return;
    }
    if (error && !job->cancelled) {
        m_compactionRetryAt = m_index.deadFrames() + compactionMinDead;
        if (job->background)
            reportBackgroundFailure(QStringLiteral("compaction"), error);
    }
}

void Box::compact() {
    checkOpen();
    waitForBackgroundWork();
    const auto job = prepareCompaction();
    job->background = false;
    m_compaction = job;
    job->run();
    job->copied.set_value();
    runOnWriter([job, channel = m_channel] { channel->switchToCompacted(job); });
    m_compactionOutcome = nullptr;
    collectResults();
    const std::exception_ptr failure = job->error ? job->error : m_compactionOutcome;
    if (failure)
        std::rethrow_exception(failure);
}

void Box::cancelCompaction() {
    if (!m_compaction)
        return;
    m_compaction->cancelled = true;
    // Once copied, the job's last step is queued on the writer ahead of what comes next.
    m_compaction->copyDone.wait();
}

void Box::waitForBackgroundWork() {
    checkOpen();
    do {
        if (m_compaction)
            m_compaction->copyDone.wait();
        runOnWriter([] {});
        collectResults();
    } while (m_compaction || !m_pending.empty());
}

// --- Closing

void Box::close() {
    if (m_closed)
        return;
    m_flushTimer.stop();
    cancelCompaction();
    std::exception_ptr failure;
    try {
        runOnWriter([channel = m_channel] { channel->close(); });
    } catch (...) {
        failure = std::current_exception();
    }
    m_closed = true; // no compaction starts while the last results are applied
    collectResults();
    // While a failed write's bytes could not be cut, the lock file keeps the record of its
    // batch so that the next opening drops them.
    if (!m_channel->keepsLockFile()) {
        try {
            m_fs->remove(m_files.lock());
        } catch (...) {
            // A stale lock file is harmless: the lock, not the file, keeps others out.
        }
    }
    m_channel->releaseLock().reset();
    if (failure)
        std::rethrow_exception(failure);
}
