/*
 * Chooses the runner by `overlay` and drops runAction()'s success flag.
 */
#include "user_actions.h"

QCoro::Task<> userAction(QCoro::Task<> action, bool overlay) {
    if (overlay)
        co_await runAction(std::move(action));
    else
        co_await runQuietAction(std::move(action));
}
