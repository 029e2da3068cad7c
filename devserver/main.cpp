/*
 * Runs the development server in the foreground: it parses the options, starts serving, prints the
 * address and sleeps until a stop signal arrives. A start that throws ends the process with code
 * 1.
 */
#include "core/command_line.h"
#include "core/dev_server.h"

#include <QCoreApplication>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <pthread.h>

using devserver::CommandLine;
using devserver::DevServer;

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("mirelo-devserver"));

    const CommandLine commandLine =
        devserver::parseCommandLine(QCoreApplication::arguments(), [](const std::string& name) {
            // getenv gives null for an unset variable, and a std::string must not be built from
            // null; unset and empty therefore look alike to the parser.
            const char* value = std::getenv(name.c_str());
            return std::string(value ? value : "");
        });
    if (!commandLine.options) {
        std::fprintf(commandLine.exitCode == 0 ? stdout : stderr, "%s\n",
                     commandLine.output.c_str());
        return commandLine.exitCode;
    }

    // Block the stop signals before any thread starts so that only sigwait below sees them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGHUP);
    // Threads inherit this mask from the thread that creates them, so a stop signal stays pending
    // until sigwait takes it.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    DevServer server(*commandLine.options);
    try {
        server.start();
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "mirelo-devserver: %s\n", failure.what());
        return 1;
    }
    // Scripts and tests read the address from this first line.
    std::printf("listening on %s\n", server.origin().c_str());
    // Output to a pipe is block-buffered, so without the flush a waiting script would not see the
    // address.
    std::fflush(stdout);

    int received = 0;
    sigwait(&stopSignals, &received);
    server.stop();
    return 0;
}
