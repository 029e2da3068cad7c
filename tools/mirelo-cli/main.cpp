// mirelo-cli: a headless client of the service over the program's own data layer, for scripting
// and diagnostics.
#include "cli_arguments.h"
#include "cli_output.h"
#include "cli_runtime.h"
#include "framework/logger.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

namespace {

constexpr int usageStatus = 2;

// Runs the invocation and stops the event loop with its exit status.
QCoro::Task<> runToEnd(Invocation invocation, CliOutput& output, QEventLoop& loop) {
    loop.exit(co_await runInvocation(std::move(invocation), output));
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // The program's own name, so that the default data directory is the program's.
    QCoreApplication::setApplicationName(QStringLiteral("mirelo"));
    L::init();

    CliOutput output;
    ParsedArguments parsed = parseArguments(app.arguments());
    if (parsed.help) {
        output.help(usageText());
        return 0;
    }
    if (!parsed.invocation) {
        output.usage(parsed.error, usageText());
        return usageStatus;
    }
    applyLogLevel(parsed.invocation->verbose);

    QEventLoop loop;
    std::optional<QCoro::Task<>> run;
    // Started from inside the loop, so that its exit() always finds the loop running.
    QTimer::singleShot(0, &loop, [&] { run.emplace(runToEnd(*parsed.invocation, output, loop)); });
    return loop.exec();
}
