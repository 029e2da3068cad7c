// The client's work on a streamed answer: CPU per received byte, as a ratio to
// QJsonDocument::fromJson on the same lines, and the most heap in use while an answer streams.
//   bench_requester [runs]
#include "answer_body.h"
#include "cpu_clock.h"
#include "heap_meter.h"
#include "stream_paths.h"

#include <QCoreApplication>
#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int lineCount = 2000;
constexpr qsizetype finalLineBytes = 32 * 1024;
constexpr qsizetype chunkBytes = 16 * 1024; // about what one network read hands over
constexpr double targetRatio = 1.5;

std::atomic<std::size_t> g_sink{0}; // results land here so that no work is left out

void benchCpu(int runs) {
    const AnswerBody body = answerBody(lineCount, finalLineBytes);
    const double received = double(body.bytes.size());
    std::printf("answer: %d lines growing to %lld bytes, %.1f MB received in %lld-byte chunks\n",
                lineCount, static_cast<long long>(body.lines.last().size()), received / 1e6,
                static_cast<long long>(chunkBytes));

    // Measured in rounds, each path once per round, so that a busy moment of the machine weighs
    // on the baseline and the client path alike; ratios are taken within a round.
    enum Path { Baseline, Lines, Parsed, Records, Logged, RoundTrip, PathCount };
    std::vector<double> seconds[PathCount];
    std::vector<double> ratios, loggedRatios;
    auto stream = [&](StreamStage until) {
        return cpuSeconds([&] { g_sink += decodeStream(body.bytes, chunkBytes, until); });
    };
    for (int round = 0; round < runs; ++round) {
        double t[PathCount];
        t[Baseline] = cpuSeconds([&] { g_sink += parseWithQJsonDocument(body.lines); });
        t[Lines] = stream(StreamStage::Lines);
        t[Parsed] = stream(StreamStage::Parsed);
        t[Records] = stream(StreamStage::Records);
        t[RoundTrip] = cpuSeconds([&] { g_sink += utf16RoundTrip(body.lines); });
        // The log line as the program formats it, handed to a handler that drops it: what the
        // line costs before any output.
        const QtMessageHandler previous =
            qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
        t[Logged] = stream(StreamStage::LoggedRecords);
        qInstallMessageHandler(previous);
        for (int path = 0; path < PathCount; ++path)
            seconds[path].push_back(t[path]);
        ratios.push_back(t[Records] / t[Baseline]);
        loggedRatios.push_back(t[Logged] / t[Baseline]);
    }

    auto nsPerByte = [&](Path path) { return median(seconds[path]) * 1e9 / received; };
    const double ratio = median(ratios);
    std::printf("median of %d rounds\n", runs);
    std::printf("QJsonDocument::fromJson (baseline)   %6.2f ns per byte\n", nsPerByte(Baseline));
    std::printf("client stream path                   %6.2f ns per byte   ratio %.2f (target <= "
                "%.1f: %s)\n",
                nsPerByte(Records), ratio, targetRatio, ratio <= targetRatio ? "met" : "MISSED");
    std::printf("  stream decoder (UTF-8 to lines)    %6.2f ns per byte\n", nsPerByte(Lines));
    std::printf("  + JSON parse (nlohmann)            %6.2f ns per byte\n", nsPerByte(Parsed));
    std::printf("  + envelope and answer record       %6.2f ns per byte\n", nsPerByte(Records));
    std::printf("  (a UTF-16 round trip, as the log)  %6.2f ns per byte\n", nsPerByte(RoundTrip));
    std::printf("with the info log line of each line  %6.2f ns per byte   ratio %.2f (output "
                "dropped)\n",
                nsPerByte(Logged), median(loggedRatios));
}

// Each answer ends with a line of the same size; only the number of lines differs. A bounded
// decoder keeps about one line's worth of data alive whatever the number of lines.
void benchMemory() {
    std::size_t first = 0;
    for (const int lines : {1000, 2000, 4000}) {
        const AnswerBody body = answerBody(lines, finalLineBytes);
        const std::size_t start = HeapMeter::inUse();
        HeapMeter::resetPeak();
        g_sink += decodeStream(body.bytes, chunkBytes, StreamStage::Records);
        const std::size_t peak = HeapMeter::peak() - start;
        if (!first)
            first = peak;
        std::printf("peak heap while streaming %4d lines (%5.1f MB received): %6.1f KB (%.2fx the "
                    "1000-line run)\n",
                    lines, double(body.bytes.size()) / 1e6, double(peak) / 1024.0,
                    double(peak) / double(first));
    }
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
    benchCpu(runs);
    benchMemory();
    return 0;
}
