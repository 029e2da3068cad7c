// Start-up of the program against a bare Qt Quick window, started in turns on the same display
// (offscreen when there is none). Each program starts with a home of its own that an earlier
// start has already filled, as a user's second start would.
#include "process_probe.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int rounds = qEnvironmentVariableIntValue("BENCH_ROUNDS") > 0
                           ? qEnvironmentVariableIntValue("BENCH_ROUNDS")
                           : 7;
    QTemporaryDir home;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("MIRELO_REPORT_FIRST_FRAME"), QStringLiteral("1"));
    if (!environment.contains(QStringLiteral("DISPLAY")))
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // The first start makes the program's data; it is not counted.
    if (!measureStart(QStringLiteral(MIRELO_PROGRAM), environment)) {
        std::fprintf(stderr, "the program showed no frame\n");
        return 1;
    }
    std::vector<double> bareMs, programMs, bareMb, programMb;
    for (int round = 0; round < rounds; ++round) {
        const auto bare = measureStart(QStringLiteral(BARE_WINDOW), environment);
        const auto program = measureStart(QStringLiteral(MIRELO_PROGRAM), environment);
        if (!bare || !program) {
            std::fprintf(stderr, "a start showed no frame\n");
            return 1;
        }
        bareMs.push_back(bare->firstFrameMs);
        programMs.push_back(program->firstFrameMs);
        bareMb.push_back(bare->residentMb);
        programMb.push_back(program->residentMb);
    }
    std::printf("first frame: program %.0f ms, bare window %.0f ms: %.2fx (median of %d)\n",
                median(programMs), median(bareMs), median(programMs) / median(bareMs), rounds);
    std::printf("resident 3 s later: program %.0f MB, bare window %.0f MB: %.2fx\n",
                median(programMb), median(bareMb), median(programMb) / median(bareMb));
    return 0;
}
