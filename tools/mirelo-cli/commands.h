#pragma once

#include "cli_arguments.h"
#include "cli_output.h"

#include <QCoro/QCoroTask>

// Runs the invocation's command against the service; failures are thrown.
QCoro::Task<> runCommand(const Invocation& invocation, CliOutput& output);

// The commands with files of their own.
QCoro::Task<> runChat(const Invocation& invocation, CliOutput& output);
QCoro::Task<> runCreate(const Invocation& invocation, CliOutput& output);
QCoro::Task<> runSendTestReport(const Invocation& invocation, CliOutput& output);
QCoro::Task<> runExport(const Invocation& invocation, CliOutput& output);
