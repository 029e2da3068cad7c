/*
 * Sets up the environment, application, style, fonts and message filter in that order, then hands
 * over to the benchmark and returns its result as the exit code.
 */
#include "pane_bench_main.h"

#include "component_ui/fonts/app_fonts.h"
#include "framework/cursor_rest.h"

#include <QGuiApplication>
#include <QQuickStyle>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

int runPaneBenchmark(int argc, char** argv, int defaultRuns, int (*benchmark)(int runs)) {
    // Platform and backend are read as the application and its first window start, so they are set
    // before either exists.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND"))
        qputenv("QT_QUICK_BACKEND", "software");
    QGuiApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0); // each figure as soon as it is measured
    QQuickStyle::setStyle(QStringLiteral("Basic"));
    AppFonts::load();
    CursorRest cursorRest;
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type == QtCriticalMsg || type == QtFatalMsg)
            std::fprintf(stderr, "%s\n", qPrintable(message));
    });
    // Zero, negative or non-numeric arguments become 1, so the benchmark has at least one run.
    return benchmark(argc > 1 ? std::max(1, std::atoi(argv[1])) : defaultRuns);
}
