#pragma once

#include "core/server_options.h"

#include <QStringList>

#include <functional>
#include <optional>
#include <string>

namespace devserver {

struct CommandLine {
    std::optional<ServerOptions> options; // none: exit with `exitCode` after printing `output`
    int exitCode = 0;
    std::string output; // help text (stdout) or the error (stderr)
};

// Reads the program's arguments (the first is the program name). `environment` looks up
// environment variables (the API key may come from one).
CommandLine parseCommandLine(const QStringList& arguments,
                             const std::function<std::string(const std::string&)>& environment);

} // namespace devserver
