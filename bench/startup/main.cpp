// Start-up of the program against a bare Qt Quick window drawn the same way, started in turns
// on the same display (offscreen when there is none): first with the scene graph both choose
// for this machine, then with OpenGL forced. Each program starts with a home of its own that
// an earlier start has already filled, as a user's second start would. The bare window also
// starts once more told the outcome of the choice, which shows what choosing costs.
//   BENCH_ROUNDS=n bench_startup
#include "process_probe.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr double target = 1.4;

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

const char* verdict(bool met) {
    return met ? "met" : "MISSED";
}

// "probe <ms> <kind>" from the bare window's output.
struct Probe {
    double ms = 0;
    QByteArray kind;
};

Probe probeOf(const QByteArray& said) {
    for (const QByteArray& line : said.split('\n'))
        if (line.startsWith("probe ")) {
            const QList<QByteArray> words = line.split(' ');
            return {words.value(1).toDouble(), words.value(2)};
        }
    return {};
}

struct Starts {
    std::vector<double> ms, mb;
    void add(const StartFigures& figures) {
        ms.push_back(figures.firstFrameMs);
        mb.push_back(figures.residentMb);
    }
};

// Rounds of the bare window and the program in turns; false when a start showed no frame.
bool measureWay(const char* name, const QProcessEnvironment& environment, int rounds,
                bool withTargets, QByteArray* chosen) {
    Starts bare, program;
    std::vector<double> probeMs;
    for (int round = 0; round < rounds; ++round) {
        const auto bareStart = measureStart(QStringLiteral(BARE_WINDOW), environment);
        const auto programStart = measureStart(QStringLiteral(MIRELO_PROGRAM), environment);
        if (!bareStart || !programStart) {
            std::fprintf(stderr, "a start showed no frame\n");
            return false;
        }
        bare.add(*bareStart);
        program.add(*programStart);
        const Probe probe = probeOf(bareStart->said);
        probeMs.push_back(probe.ms);
        if (chosen)
            *chosen = probe.kind;
    }
    const double frameRatio = median(program.ms) / median(bare.ms);
    const double memoryRatio = median(program.mb) / median(bare.mb);
    std::printf("%s (chosen: %s, choosing took %.1f ms):\n", name,
                chosen ? chosen->constData() : "forced", median(probeMs));
    std::printf("  first frame: program %.0f ms, bare window %.0f ms: %.2fx (median of %d)%s%s\n",
                median(program.ms), median(bare.ms), frameRatio, rounds,
                withTargets ? "; at most 1.4: " : "",
                withTargets ? verdict(frameRatio <= target) : "");
    std::printf("  resident 3 s later: program %.0f MB, bare window %.0f MB: %.2fx%s%s\n",
                median(program.mb), median(bare.mb), memoryRatio,
                withTargets ? "; at most 1.4: " : "",
                withTargets ? verdict(memoryRatio <= target) : "");
    return true;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int rounds = qEnvironmentVariableIntValue("BENCH_ROUNDS") > 0
                           ? qEnvironmentVariableIntValue("BENCH_ROUNDS")
                           : 5;
    QTemporaryDir home;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("MIRELO_REPORT_FIRST_FRAME"), QStringLiteral("1"));
    environment.remove(QStringLiteral("QT_QUICK_BACKEND"));
    environment.remove(QStringLiteral("QSG_RHI_BACKEND"));
    if (!environment.contains(QStringLiteral("DISPLAY")))
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // The first start makes the program's data; it is not counted.
    if (!measureStart(QStringLiteral(MIRELO_PROGRAM), environment)) {
        std::fprintf(stderr, "the program showed no frame\n");
        return 1;
    }
    QByteArray chosen;
    if (!measureWay("the scene graph chosen for this machine", environment, rounds, true, &chosen))
        return 1;
    QProcessEnvironment forced = environment;
    forced.insert(QStringLiteral("QSG_RHI_BACKEND"), QStringLiteral("opengl"));
    if (!measureWay("OpenGL forced", forced, rounds, false, nullptr))
        return 1;
    // The bare window told what it would have chosen: the difference is the choosing.
    QProcessEnvironment told = environment;
    if (chosen == "software")
        told.insert(QStringLiteral("QT_QUICK_BACKEND"), QStringLiteral("software"));
    else
        told.insert(QStringLiteral("QSG_RHI_BACKEND"), QStringLiteral("opengl"));
    std::vector<double> choosing, given;
    for (int round = 0; round < rounds; ++round) {
        const auto withChoice = measureStart(QStringLiteral(BARE_WINDOW), environment);
        const auto withoutChoice = measureStart(QStringLiteral(BARE_WINDOW), told);
        if (!withChoice || !withoutChoice)
            return 1;
        choosing.push_back(withChoice->firstFrameMs);
        given.push_back(withoutChoice->firstFrameMs);
    }
    std::printf("bare window first frame choosing %.0f ms, told the outcome %.0f ms: the choice "
                "costs %.0f ms (%.2fx)\n",
                median(choosing), median(given), median(choosing) - median(given),
                median(choosing) / median(given));
    return 0;
}
