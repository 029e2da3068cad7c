#pragma once

#include <QFuture>
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>

class Box;
struct BoxWriteState;

// The outcome of one write batch. Memory holds the batch's change at once; the store's writer
// thread hands it to the operating system soon after. A write that fails is undone in memory
// together with every batch queued behind it, and each of them reports the failure here.
// Dropping the handle is fine: a failure nobody waits for is logged and signalled by the box.
class BoxWrite {
public:
    BoxWrite() = default; // a write with nothing to write: accepted
    bool isFinished() const;
    bool isAccepted() const;
    // Blocks until the operating system has the batch; throws its failure (a BoxError, or
    // whatever the file layer threw).
    void waitForAccepted() const;
    // Finishes when the batch was accepted, with its failure otherwise (for co_await and
    // continuations).
    QFuture<void> future() const;

private:
    friend class Box;
    explicit BoxWrite(std::shared_ptr<BoxWriteState> state)
        : m_state(std::move(state)) {}
    std::shared_ptr<BoxWriteState> m_state;
};

struct BoxWriteState {
    Box* box = nullptr; // alive while the write is unfinished: closing a box finishes them all
    std::uint64_t sequence = 0;
    bool finished = false;
    std::exception_ptr error;
    std::optional<QPromise<void>> promise;

    void finish(std::exception_ptr failure);
};
