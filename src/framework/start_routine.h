#pragma once

#include <QCoro/QCoroTask>
#include <functional>

// The three steps the program hands the start routine.
struct StartSteps {
    // Initialises the components one after the other. A failure is logged as a warning and the
    // start goes on with the app step.
    std::function<QCoro::Task<>()> preRun;
    // Builds and attaches the root view, inside the guarded zone.
    std::function<void()> app;
    // Runs after the root view is attached; a failure is logged as a warning.
    std::function<QCoro::Task<>()> postRun;
};

// Runs one part of the pre-run step; its failure is logged as a warning with its trace and goes
// no further, so the parts that do not depend on it still run.
QCoro::Task<> runPreRunPart(const char* name, std::function<QCoro::Task<>()> part);

// Runs pre-run, app and post-run in order on the event loop. Completes when post-run has.
QCoro::Task<> runStartRoutine(StartSteps steps);
