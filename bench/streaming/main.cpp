// Streaming a long answer from the development service into the desktop chat pane, in a window
// on the display it is given (under Xvfb: Mesa's processor rasteriser, no GPU), against the
// headless client on the same stream in the same run: the CPU of the whole pane process over
// the stream, and of its interface thread, with the scene graph chosen as the program chooses
// and again with OpenGL forced.
//   bench_streaming [question]         (default "/long")
//   bench_streaming --pane URL QUESTION   one pane run, as the benchmark starts it
#include "measured_run.h"
#include "pane_stream.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <cstring>
#include <optional>

namespace {

constexpr double programTarget = 5;    // times the headless client's CPU
constexpr double interfaceTarget = 10; // percent of a core

const char* verdict(bool met) {
    return met ? "met" : "MISSED";
}

struct PaneFigures {
    double seconds = 0, processCpu = 0, threadCpu = 0;
    long long characters = 0;
    QByteArray renderer, openGl;
    int frames = 0;
};

std::optional<PaneFigures> paneFiguresOf(const QByteArray& output) {
    for (const QByteArray& line : output.split('\n')) {
        const QList<QByteArray> words = line.split(' ');
        if (words.value(0) == "stream" && words.size() >= 8)
            return PaneFigures{words[1].toDouble(),
                               words[2].toDouble(),
                               words[3].toDouble(),
                               words[4].toLongLong(),
                               words[5],
                               words[6],
                               words[7].toInt()};
    }
    return std::nullopt;
}

// The development service on a free port, at its usual pace; its API root, empty on failure.
QString startService(QProcess& service, const QString& dataDir) {
    service.setProcessChannelMode(QProcess::SeparateChannels);
    service.setStandardErrorFile(QProcess::nullDevice());
    service.start(QStringLiteral(MIRELO_DEVSERVER), {QStringLiteral("--port"), QStringLiteral("0"),
                                                     QStringLiteral("--data-dir"), dataDir});
    QByteArray said;
    while (!said.contains('\n') && service.waitForReadyRead(10'000))
        said += service.readAllStandardOutput();
    const QByteArray first = said.left(said.indexOf('\n')).trimmed();
    if (!first.startsWith("listening on "))
        return {};
    return QString::fromLatin1(first.mid(int(std::strlen("listening on ")))) +
           QStringLiteral("/api");
}

} // namespace

int main(int argc, char** argv) {
    if (argc >= 4 && std::strcmp(argv[1], "--pane") == 0)
        return streamIntoPane(argc, argv, QString::fromLocal8Bit(argv[2]),
                              QString::fromLocal8Bit(argv[3]));
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    QCoreApplication app(argc, argv);
    const QString question = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("/long");
    QTemporaryDir serviceData, cliData;
    QProcess service;
    const QString baseUrl = startService(service, serviceData.path());
    if (baseUrl.isEmpty()) {
        std::fprintf(stderr, "the development service did not start\n");
        return 1;
    }
    const MeasuredRun cli =
        runMeasured(QStringLiteral(MIRELO_CLI),
                    {QStringLiteral("--base-url"), baseUrl, QStringLiteral("--data-dir"),
                     cliData.path(), QStringLiteral("chat"), question});
    if (!cli.ok) {
        std::fprintf(stderr, "the headless client failed\n");
        return 1;
    }
    std::printf("headless client: %.2f s CPU over %.1f s (%.1f %% of a core), start included\n",
                cli.cpuSeconds, cli.wallSeconds, 100 * cli.cpuSeconds / cli.wallSeconds);
    const QString self = QCoreApplication::applicationFilePath();
    const QStringList paneArguments = {QStringLiteral("--pane"), baseUrl, question};
    struct Way {
        const char* name;
        QStringList environment;
        bool targets;
    };
    const Way ways[] = {
        {"as the program chooses",
         {QStringLiteral("QT_QUICK_BACKEND="), QStringLiteral("QSG_RHI_BACKEND=")},
         true},
        {"OpenGL forced", {QStringLiteral("QSG_RHI_BACKEND=opengl")}, false},
    };
    int status = 0;
    for (const Way& way : ways) {
        const MeasuredRun run = runMeasured(self, paneArguments, way.environment);
        const auto figures = paneFiguresOf(run.output);
        if (!run.ok || !figures) {
            std::fprintf(stderr, "the pane run (%s) failed\n", way.name);
            status = 1;
            continue;
        }
        const double ratio = figures->processCpu / cli.cpuSeconds;
        const double interfacePercent = 100 * figures->threadCpu / figures->seconds;
        std::printf("pane, %s (scene graph %s; OpenGL by %s): %lld characters in %.1f s, %d "
                    "frames\n",
                    way.name, figures->renderer.constData(), figures->openGl.constData(),
                    figures->characters, figures->seconds, figures->frames);
        std::printf(
            "  whole process %.2f s CPU (%.1f %% of a core): %.1fx the headless client%s%s\n",
            figures->processCpu, 100 * figures->processCpu / figures->seconds, ratio,
            way.targets ? "; at most 5: " : "", way.targets ? verdict(ratio <= programTarget) : "");
        std::printf("  interface thread %.2f s CPU: %.1f %% of a core%s%s\n", figures->threadCpu,
                    interfacePercent, way.targets ? "; at most 10 %: " : "",
                    way.targets ? verdict(interfacePercent <= interfaceTarget) : "");
    }
    service.kill();
    service.waitForFinished();
    return status;
}
