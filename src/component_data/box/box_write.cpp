/*
 * Reports the outcome of a write batch through shared state that finish() settles and handles read
 * by polling, blocking or a future. A handle without state counts as accepted throughout.
 */
#include "box_write.h"

#include "box.h"

#include <QPromise>

void BoxWriteState::finish(std::exception_ptr failure) {
    // Set before the promise finishes, because a continuation may run inside that call and query
    // the handle.
    finished = true;
    error = std::move(failure);
    if (promise) {
        if (error)
            promise->setException(error);
        promise->finish();
        promise.reset();
    }
}

bool BoxWrite::isFinished() const {
    return !m_state || m_state->finished;
}

bool BoxWrite::isAccepted() const {
    return !m_state || (m_state->finished && !m_state->error);
}

void BoxWrite::waitForAccepted() const {
    if (!m_state)
        return;
    if (!m_state->finished)
        m_state->box->waitForWrite(m_state->sequence);
    if (m_state->error)
        std::rethrow_exception(m_state->error);
}

QFuture<void> BoxWrite::future() const {
    if (m_state && !m_state->finished) {
        // Made on first request; later calls share the same promise.
        if (!m_state->promise) {
            m_state->promise.emplace();
            m_state->promise->start();
        }
        return m_state->promise->future();
    }
    QPromise<void> done;
    done.start();
    if (m_state && m_state->error)
        done.setException(m_state->error);
    done.finish();
    return done.future();
}
