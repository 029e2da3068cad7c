// Opens the desktop chat pane on a chat of 1,000 stored messages and scrolls it end to end,
// offscreen with the software renderer, against the same on a chat of 10 messages.
//   bench_chat_list [runs]
#include "chat_fixture.h"
#include "chat_pane.h"
#include "cpu_clock.h"
#include "idle_cpu.h"
#include "pane_bench_main.h"
#include "reader_scroll.h"
#include "stored_chat.h"

#include <QElapsedTimer>
#include <QtQml/qqmlextensionplugin.h>
#include <algorithm>
#include <cstdio>

Q_IMPORT_QML_PLUGIN(Mirelo_FrameworkPlugin)
Q_IMPORT_QML_PLUGIN(Mirelo_ConstantPlugin)
Q_IMPORT_QML_PLUGIN(Mirelo_UIPlugin)
Q_IMPORT_QML_PLUGIN(Mirelo_CorePlugin)

namespace {

constexpr int smallPairs = 5;
constexpr int largePairs = 500;
constexpr qint64 smallSession = 910001; // clear of the other benchmarks' sessions
constexpr qint64 largeSession = 910002;
constexpr double openRatioTarget = 2.0;
constexpr double frameTargetMs = 32.0; // two frames at 60 Hz
constexpr double idleTargetPercent = 2.0;
constexpr auto idleSpan = std::chrono::seconds(10);

const char* verdict(bool met) {
    return met ? "met" : "MISSED";
}

struct Open {
    double wallMs;
    double cpuMs;
    int items; // message items the list made
};

// From asking Chats for the chat to the first swapped frame that shows its newest message.
Open openOnce(ChatPaneHost& host, const QVariantMap& session) {
    QElapsedTimer wall;
    wall.start();
    const double cpu = threadCpuSeconds();
    if (!host.open(session))
        qFatal("no frame showed the newest message");
    const Open open{double(wall.nsecsElapsed()) / 1e6, (threadCpuSeconds() - cpu) * 1e3,
                    host.messageItems(false)};
    host.close();
    return open;
}

struct Scroll {
    double worstMs;       // worst step to its frame, interface-thread CPU
    double worstRenderMs; // worst render cycle, wall
    double medianMs;
    std::size_t frames;
    int snaps;
    int mostItems;
};

Scroll scrollOnce(ChatPaneHost& host, const QVariantMap& session) {
    if (!host.open(session))
        qFatal("no frame showed the newest message");
    const ScrollRun run = scrollEndToEnd(host);
    host.close();
    if (!run.reachedOldest || !run.reachedNewest || run.stepMs.empty())
        std::printf("  (the list did not reach %s)\n",
                    run.reachedOldest ? "the newest message" : "the oldest message");
    if (run.stepMs.empty())
        return {};
    return {*std::max_element(run.stepMs.begin(), run.stepMs.end()),
            *std::max_element(run.renderMs.begin(), run.renderMs.end()),
            median(run.stepMs),
            run.stepMs.size(),
            run.snapsToNewest,
            run.mostItems};
}

template <typename T, typename Field>
std::vector<double> collect(const std::vector<T>& all, Field f) {
    std::vector<double> values;
    for (const T& one : all)
        values.push_back(double(one.*f));
    return values;
}

int runBenchmark(int runs) {
    ChatService service; // data directory, stores and a local service for the pane's requests
    const QVariantMap small = storeConversation(smallSession, smallPairs);
    const QVariantMap large = storeConversation(largeSession, largePairs);
    ChatPaneHost host(QSize(900, 700));

    // The first open after start compiles the types and fills the font and image caches; later
    // opens find them, as a second pane of the running program does.
    const Open cold = openOnce(host, large);
    openOnce(host, small);

    // Rounds alternate the sizes so that a busy moment of the machine weighs on both.
    std::vector<Open> smallOpens, largeOpens;
    std::vector<double> openRatios;
    for (int round = 0; round < runs; ++round) {
        smallOpens.push_back(openOnce(host, small));
        largeOpens.push_back(openOnce(host, large));
        openRatios.push_back(largeOpens.back().wallMs / smallOpens.back().wallMs);
    }
    const double openRatio = median(openRatios);
    std::printf("open the desktop pane until a frame shows the newest message, median of %d\n",
                runs);
    std::printf("  chat of %4d messages (baseline) %8.1f ms  (interface thread %6.1f ms, %3.0f "
                "message items)\n",
                2 * smallPairs, median(collect(smallOpens, &Open::wallMs)),
                median(collect(smallOpens, &Open::cpuMs)),
                median(collect(smallOpens, &Open::items)));
    std::printf("  chat of %4d messages            %8.1f ms  (interface thread %6.1f ms, %3.0f "
                "message items)\n",
                2 * largePairs, median(collect(largeOpens, &Open::wallMs)),
                median(collect(largeOpens, &Open::cpuMs)),
                median(collect(largeOpens, &Open::items)));
    std::printf("  (1) ratio %d / %d: %.2f (target well under %.1f): %s\n", 2 * largePairs,
                2 * smallPairs, openRatio, openRatioTarget, verdict(openRatio < openRatioTarget));
    const double warmLarge = median(collect(largeOpens, &Open::wallMs));
    std::printf("  first (cold) open right after start, chat of %d messages: %.1f ms (interface "
                "thread %.1f ms); %.2fx the later opens\n",
                2 * largePairs, cold.wallMs, cold.cpuMs, cold.wallMs / warmLarge);

    std::vector<Scroll> smallScrolls, largeScrolls;
    for (int round = 0; round < runs; ++round) {
        smallScrolls.push_back(scrollOnce(host, small));
        largeScrolls.push_back(scrollOnce(host, large));
    }
    const auto highest = [](const std::vector<double>& values) {
        return *std::max_element(values.begin(), values.end());
    };
    const auto report = [&highest](const char* what, const std::vector<Scroll>& scrolls) {
        std::printf("  %s worst frame %7.1f ms, median frame %4.1f ms, worst render cycle "
                    "%7.1f ms; %4.0f frames, at most %4.0f message items\n",
                    what, highest(collect(scrolls, &Scroll::worstMs)),
                    median(collect(scrolls, &Scroll::medianMs)),
                    highest(collect(scrolls, &Scroll::worstRenderMs)),
                    median(collect(scrolls, &Scroll::frames)),
                    highest(collect(scrolls, &Scroll::mostItems)));
    };
    std::printf("scroll newest to oldest and back, one touchpad step of 120 px per frame, %d "
                "runs;\na frame: the interface thread's CPU from the step to the swapped frame; "
                "the worst is the single worst of all runs\n",
                runs);
    report("chat of   10 (baseline)", smallScrolls);
    report("chat of 1000           ", largeScrolls);
    const double worstLarge = highest(collect(largeScrolls, &Scroll::worstMs));
    const double worstSmall = highest(collect(smallScrolls, &Scroll::worstMs));
    std::printf("  (2) worst frame ratio %d / %d: %.2f; worst frame %.1f ms (at most %.0f ms): "
                "%s\n",
                2 * largePairs, 2 * smallPairs, worstLarge / worstSmall, worstLarge, frameTargetMs,
                verdict(worstLarge <= frameTargetMs));
    const double snaps = median(collect(largeScrolls, &Scroll::snaps));
    if (snaps > 0)
        std::printf("  the list jumped back to the newest message in %.0f frames while the reader "
                    "scrolled away from it\n",
                    snaps);

    // Nothing changes: the empty window, then the open chat, each left alone for the same time.
    const double emptyIdle = idleCorePercent(idleSpan);
    if (!host.open(large))
        qFatal("no frame showed the newest message");
    const double chatIdle = idleCorePercent(idleSpan);
    host.close();
    std::printf("idle for %lld s, whole process: empty window (baseline) %.2f %% of a core, chat "
                "of %d messages open %.2f %%: %.1fx\n",
                qint64(idleSpan.count()), emptyIdle, 2 * largePairs, chatIdle,
                chatIdle / std::max(emptyIdle, 0.01));
    std::printf("  (3) idle with a chat open %.2f %% (target under %.0f %%): %s\n", chatIdle,
                idleTargetPercent, verdict(chatIdle < idleTargetPercent));

    removeConversation(smallSession);
    removeConversation(largeSession);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    return runPaneBenchmark(argc, argv, 3, runBenchmark);
}
