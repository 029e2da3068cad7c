#pragma once

#include "framework/actions.h"

#include <QCoro/QCoroTask>
#include <functional>
#include <optional>

// Runs a user's action (under the loading overlay unless `overlay` is false); a failure goes to
// the error handler.
QCoro::Task<> userAction(QCoro::Task<> action, bool overlay = true);

// The same for an action with a result: `succeeded` gets it, only when the action succeeded.
template <typename T>
QCoro::Task<> userAction(QCoro::Task<T> action, std::function<void(const T&)> succeeded) {
    std::optional<T> result;
    auto keep = [](QCoro::Task<T> task, std::optional<T>& out) -> QCoro::Task<> {
        out = co_await std::move(task);
    };
    if (co_await runAction(keep(std::move(action), result)) && result)
        succeeded(*result);
}
