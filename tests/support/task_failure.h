#pragma once

#include "await_task.h"
#include "framework/error_handler.h"

#include <QString>

// The toast a failed task shows, or "" when it succeeded.
template <typename T> QString failureOf(QCoro::Task<T>&& task) {
    try {
        awaitTask(std::move(task));
        return {};
    } catch (...) {
        return toastTextFor(std::current_exception(), false).text;
    }
}
