#pragma once

#include <QCoro/QCoroTask>
#include <QEventLoop>
#include <exception>
#include <optional>

// Runs a task to its end on a nested event loop and returns its result, rethrowing its failure.
// (QCoro::waitFor never returns when the task throws.)
namespace awaiting {

template <typename T>
QCoro::Task<> run(QCoro::Task<T>& task, std::optional<T>& value, std::exception_ptr& error,
                  bool& done, QEventLoop& loop) {
    try {
        value = co_await task;
    } catch (...) {
        error = std::current_exception();
    }
    done = true;
    loop.quit();
}

inline QCoro::Task<> run(QCoro::Task<>& task, std::exception_ptr& error, bool& done,
                         QEventLoop& loop) {
    try {
        co_await task;
    } catch (...) {
        error = std::current_exception();
    }
    done = true;
    loop.quit();
}

} // namespace awaiting

template <typename T> T awaitTask(QCoro::Task<T>&& task) {
    QEventLoop loop;
    std::exception_ptr error;
    bool done = false;
    if constexpr (std::is_void_v<T>) {
        auto runner = awaiting::run(task, error, done, loop);
        if (!done)
            loop.exec();
        if (error)
            std::rethrow_exception(error);
    } else {
        std::optional<T> value;
        auto runner = awaiting::run(task, value, error, done, loop);
        if (!done)
            loop.exec();
        if (error)
            std::rethrow_exception(error);
        return std::move(*value);
    }
}
