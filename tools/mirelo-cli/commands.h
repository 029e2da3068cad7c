#pragma once

#include "cli_arguments.h"
#include "cli_output.h"

#include <QCoro/QCoroTask>

// Runs the invocation's command against the service; failures are thrown.
QCoro::Task<> runCommand(const Invocation& invocation, CliOutput& output);

// The two streamed commands, each in its own file.
QCoro::Task<> runChat(const Invocation& invocation, CliOutput& output);
QCoro::Task<> runCreate(const Invocation& invocation, CliOutput& output);
QCoro::Task<> runSendTestReport(const Invocation& invocation, CliOutput& output);
