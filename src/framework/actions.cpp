/*
 * Runs coroutine tasks so that their exceptions stop here: spawn() passes them to the log and the
 * sink, runQuietAction() to handleError() with false as its result. runAction() puts the loading
 * overlay around the latter.
 */
#include "actions.h"

#include "failure.h"
#include "logger.h"

namespace {

// Holds the task by value, so it stays alive in this coroutine's frame until it finishes.
QCoro::Task<> guarded(QCoro::Task<> task) {
    try {
        co_await std::move(task);
    } catch (...) {
        logUncaught(std::current_exception());
    }
}

std::function<void(const std::exception_ptr&)>& uncaughtErrorSink() {
    static std::function<void(const std::exception_ptr&)> sink;
    return sink;
}

} // namespace

void logUncaught(const std::exception_ptr& error) {
    L::e(
        QStringLiteral("未捕获的异常: %1, trace: %2").arg(failureText(error), failureTrace(error)));
    if (uncaughtErrorSink())
        uncaughtErrorSink()(error);
}

void setUncaughtErrorSink(std::function<void(const std::exception_ptr&)> sink) {
    uncaughtErrorSink() = std::move(sink);
}

void spawn(QCoro::Task<> task) {
    guarded(std::move(task)); // the detached coroutine frame frees itself when done
}

QCoro::Task<bool> runQuietAction(QCoro::Task<> action) {
    try {
        co_await std::move(action);
        co_return true;
    } catch (...) {
        handleError(std::current_exception());
        co_return false;
    }
}

QCoro::Task<bool> runAction(QCoro::Task<> action, QString overlayText) {
    LoadingOverlay::instance()->show(overlayText);
    const bool ok = co_await runQuietAction(std::move(action));
    // Reached after a failed action too, because runQuietAction() turns the exception into false.
    LoadingOverlay::instance()->hide();
    co_return ok;
}
