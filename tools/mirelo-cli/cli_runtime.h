#pragma once

#include "cli_arguments.h"
#include "cli_output.h"

#include <QCoro/QCoroTask>

// Only warnings and errors reach standard error unless everything is asked for
// (QT_LOGGING_RULES still overrides both).
void applyLogLevel(bool verbose);

// Runs one checked invocation to its end: points the core at the service and the data directory
// asked for, opens the local store, runs the command and closes the store again so that every
// change reaches the disk. Returns the exit status: 0 done, 1 failed (the failure printed).
QCoro::Task<int> runInvocation(Invocation invocation, CliOutput& output);
