/*
 * Runs the start steps strictly in order, each in its own try block, so a failing step is logged
 * and the next one still runs.
 */
#include "start_routine.h"

#include "actions.h"
#include "failure.h"
#include "logger.h"

namespace {

// Must be called inside a catch block, because std::current_exception() is null elsewhere.
void warnStepFailed(const char* step) {
    const auto error = std::current_exception();
    L::w(QStringLiteral("%1 失败: %2, trace: %3")
             .arg(QLatin1String(step), failureText(error), failureTrace(error)));
}

} // namespace

QCoro::Task<> runPreRunPart(const char* name, std::function<QCoro::Task<>()> part) {
    try {
        co_await part();
    } catch (...) {
        warnStepFailed(name);
    }
}

QCoro::Task<> runStartRoutine(StartSteps steps) {
    try {
        // Calling an empty std::function throws, so a step left unset is skipped instead.
        if (steps.preRun)
            co_await steps.preRun();
    } catch (...) {
        warnStepFailed("preRun");
    }
    try {
        if (steps.app)
            steps.app();
    } catch (...) {
        logUncaught(std::current_exception());
    }
    try {
        if (steps.postRun)
            co_await steps.postRun();
    } catch (...) {
        warnStepFailed("postRun");
    }
}
