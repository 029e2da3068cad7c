// The desktop chat in use, offscreen with the software renderer: switching the selected session
// between two 200-message chats against two 10-message ones, and the process's memory over 100
// rounds of opening and closing chats and over 20 streamed answers, against its memory after
// the first round.
//   bench_chat_use [rounds]
#include "chat_fixture.h"
#include "cpu_clock.h"
#include "pane_bench_main.h"
#include "process_memory.h"
#include "sample_answer.h"
#include "selected_pane.h"
#include "stored_chat.h"

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QtQml/qqmlextensionplugin.h>
#include <algorithm>
#include <cstdio>

// Statically linked QML modules have to be imported by name, or the engine cannot find their types
// at run time.
Q_IMPORT_QML_PLUGIN(Mirelo_FrameworkPlugin)
Q_IMPORT_QML_PLUGIN(Mirelo_ConstantPlugin)
Q_IMPORT_QML_PLUGIN(Mirelo_UIPlugin)
Q_IMPORT_QML_PLUGIN(Mirelo_CorePlugin)
Q_IMPORT_QML_PLUGIN(Mirelo_IndexPlugin)

namespace {

// The large chats take this id and the next ones, the small chats start 10 higher; more than ten
// large chats would overwrite the small ones.
constexpr qint64 firstSession = 910101; // clear of the other benchmarks' sessions
constexpr int smallPairs = 5;
constexpr int largePairs = 100;
constexpr int roundChats = 4;
constexpr int switchRuns = 7;
constexpr int streamedAnswers = 20;
constexpr double switchTargetMs = 100;
constexpr double growthTargetPercent = 10;

const char* verdict(bool met) {
    return met ? "met" : "MISSED";
}

// Collects the timed switches of one chat size. A switch that never showed its chat adds to the
// missed count and leaves no timing, so the vectors can be shorter than the number of runs, or
// empty.
struct Switches {
    std::vector<double> ms;
    std::vector<double> cpuMs;
    int mostFramesBefore = 0;
    int mostFramesOfBoth = 0;
    int missed = 0;

    void add(const SelectedPaneHost::Change& change) {
        if (!change.shown) {
            ++missed;
            return;
        }
        ms.push_back(change.ms);
        cpuMs.push_back(change.cpuMs);
        mostFramesBefore = std::max(mostFramesBefore, change.framesBefore);
        mostFramesOfBoth = std::max(mostFramesOfBoth, change.framesOfBoth);
    }
    double worst() const { return ms.empty() ? 0 : *std::max_element(ms.begin(), ms.end()); }
};

void benchSwitch(SelectedPaneHost& host, const QVariantMap& smallA, const QVariantMap& smallB,
                 const QVariantMap& largeA, const QVariantMap& largeB) {
    // The first switches compile the types and fill the caches, as the first minutes of use do.
    host.select(smallA);
    // Neither warm-up result is recorded, so compile time stays out of the medians.
    host.select(largeA);
    Switches small, large;
    for (int run = 0; run < switchRuns; ++run) {
        // Selecting the first chat of a size is not timed. It makes sure the timed switch leaves a
        // chat of the same size, since the previous step left one of the other size selected.
        host.select(smallA);
        small.add(host.select(smallB));
        host.select(largeA);
        large.add(host.select(largeB));
    }
    const auto report = [](const char* what, const Switches& s) {
        // An empty series prints 0 rather than asking for the median of nothing.
        std::printf("  %s median %6.1f ms (interface thread %5.1f ms), worst %6.1f ms; at most "
                    "%d frame(s) before it, %d showing both chats%s\n",
                    what, s.ms.empty() ? 0 : median(s.ms), s.cpuMs.empty() ? 0 : median(s.cpuMs),
                    s.worst(), s.mostFramesBefore, s.mostFramesOfBoth,
                    s.missed ? " (some never showed)" : "");
    };
    std::printf("switch the selected session until a frame shows the new chat's newest message, "
                "%d runs\n",
                switchRuns);
    report("between chats of   10 (baseline)", small);
    report("between chats of  200           ", large);
    // With no timings at all this is 0, which would meet the target, so the verdict also requires
    // that no switch was missed and no frame showed both chats.
    const double worst = large.worst();
    std::printf("  ratio 200 / 10: %.2f (median); worst %.1f ms (at most %.0f ms, no frame with "
                "both): %s\n",
                median(large.ms) / median(small.ms), worst, switchTargetMs,
                verdict(worst <= switchTargetMs && large.mostFramesOfBoth == 0 && !large.missed));
}

// One sample of the process's memory in megabytes: what is resident overall and in the main heap,
// what the heaps have in use, and what was freed but is still held by malloc.
struct Memory {
    double rss;
    double mainHeap;
    double heap;
    double keptFree;
};

// Taken a few seconds after the work, as a person reads what came.
Memory memoryNow() {
    settle(std::chrono::seconds(3));
    return {residentMb(), mainHeapResidentMb(), heapInUseMb(), heapKeptFreeMb()};
}

void printGrowth(const char* what, Memory first, Memory last) {
    // Relative to the first sample: from 200 MB to 215 MB is +7.5 %, which meets the target of 10.
    // Shrinking gives a negative figure and meets it too.
    const double growth = (last.rss - first.rss) / first.rss * 100;
    std::printf("  %s: resident %.1f MB (after the first: %.1f MB), %+.1f %% (under %.0f %%): %s\n"
                "    main heap resident %.1f MB (%.1f MB); all heaps: in use %.1f MB (%.1f MB), "
                "freed but kept by malloc %.1f MB (%.1f MB)\n",
                what, last.rss, first.rss, growth, growthTargetPercent,
                verdict(growth < growthTargetPercent), last.mainHeap, first.mainHeap, last.heap,
                first.heap, last.keptFree, first.keptFree);
}

void benchRounds(SelectedPaneHost& host, const std::vector<QVariantMap>& chats, int rounds,
                 Memory atStart) {
    std::printf("memory: open a chat of %d messages and close it, %d rounds over %d chats\n",
                2 * largePairs, rounds, int(chats.size()));
    std::printf("  after start (window, placeholder, chats stored): resident %.1f MB, heap %.1f "
                "MB\n",
                atStart.rss, atStart.heap);
    Memory first{};
    for (int round = 1; round <= rounds; ++round) {
        // Walks the chats in turn: with four chats round 1 opens index 1 and round 4 wraps to
        // index 0.
        if (!host.select(chats[std::size_t(round) % chats.size()]).shown)
            std::printf("  (round %d: the chat never showed)\n", round);
        host.selectNone();
        // The baseline comes after one full open and close, so what the first chat loads for good
        // does not count as growth.
        if (round == 1)
            first = memoryNow();
        if (round == 1 || round % 25 == 0) {
            // Sampling waits for the process to settle, so round 1 reuses its baseline. A run of
            // 100 prints rounds 1, 25, 50, 75 and 100.
            const Memory now = round == 1 ? first : memoryNow();
            std::printf("  after %3d rounds: resident %.1f MB, heap %.1f MB\n", round, now.rss,
                        now.heap);
        }
    }
    printGrowth("growth after the first round", first, memoryNow());
}

// Each answer streams the sample answer in 100 growing lines, then ends.
std::vector<std::string> scriptedAnswer(int n) {
    const QString answer = sampleAnswer(20 * 1024);
    const std::string id = "bench-answer-" + std::to_string(n);
    std::vector<std::string> lines;
    for (int i = 1; i <= 100; ++i)
        lines.push_back(answerLine(
            id.c_str(), answer.left(answer.size() * i / 100).toUtf8().constData(), i == 100));
    return lines;
}

qsizetype messageCount(ChatBLoC* chat) {
    return (*chat->messageList().value()).size();
}

bool streamOne(ChatService& service, ChatBLoC* chat, int n) {
    // The answer is scripted before the question is sent, so the service has it when the request
    // arrives.
    service.script(scriptedAnswer(n));
    const qsizetype before = messageCount(chat);
    chat->sendText(QStringLiteral("Question %1: how do I keep a build fast?").arg(n));
    const QDeadlineTimer deadline(10000);
    while (!deadline.hasExpired()) {
        // Events are handled in slices of at most about 20 ms, so the deadline and the end
        // condition are checked regularly.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        // Two more messages are the question and its answer. The count alone is not enough,
        // because the answer can be listed while it is still growing.
        if (messageCount(chat) >= before + 2 && !chat->isProcessing())
            return true;
    }
    return false;
}

void benchStreaming(SelectedPaneHost& host, ChatService& service, const QVariantMap& session) {
    std::printf("memory: stream %d answers of 20 KB into an open chat\n", streamedAnswers);
    host.select(session);
    // Looked up only after the select, by the id in the session record; with no chat found there
    // is nothing to send to, and the run aborts.
    ChatBLoC* chat = ChatBLoC::find(session.value(QStringLiteral("id")).toLongLong());
    if (!chat)
        qFatal("the pane has no chat holder");
    Memory first{};
    for (int n = 1; n <= streamedAnswers; ++n) {
        if (!streamOne(service, chat, n))
            std::printf("  (answer %d did not end)\n", n);
        // Growth is counted from the first finished answer, so the cost of opening the chat and of
        // streaming once is in the baseline.
        if (n == 1)
            first = memoryNow();
    }
    printGrowth("growth after the first answer", first, memoryNow());
    host.selectNone();
    // Compares against the same baseline, which was taken with the chat open, so a drop here shows
    // as negative growth.
    printGrowth("closed", first, memoryNow());
    const double cpu = threadCpuSeconds();
    // Trimming comes after all growth figures, since it would lower the resident size they report.
    trimHeap();
    std::printf("  resident once malloc gave back all it kept (for reference): %.1f MB; the trim "
                "took %.1f ms of the interface thread\n",
                residentMb(), (threadCpuSeconds() - cpu) * 1e3);
}

int runBenchmark(int rounds) {
    // Declared before the host so that it is destroyed after it, and the pane can still reach the
    // service while it closes.
    ChatService service; // data directory, stores and a local service for the pane's requests
    std::vector<QVariantMap> large;
    for (int i = 0; i < roundChats; ++i)
        large.push_back(storeConversation(firstSession + i, largePairs));
    const QVariantMap smallA = storeConversation(firstSession + 10, smallPairs);
    const QVariantMap smallB = storeConversation(firstSession + 11, smallPairs);
    const QVariantMap streamed = storeConversation(firstSession + 12, smallPairs);
    SelectedPaneHost host(QSize(900, 700));
    // Taken once the chats are stored and the window exists, so neither counts towards the rounds.
    const Memory atStart = memoryNow();

    // The memory rounds go first, before the switches and streamed answers can fill caches and
    // raise their baseline. The switches then reuse two of the same large chats.
    benchRounds(host, large, rounds, atStart);
    benchSwitch(host, smallA, smallB, large[0], large[1]);
    benchStreaming(host, service, streamed);

    // Removes the four large chats by the ids in their records and the three small ones by number,
    // so a new conversation added above needs its removal here.
    for (const QVariantMap& chat : large)
        removeConversation(chat.value(QStringLiteral("id")).toLongLong());
    for (qint64 id : {firstSession + 10, firstSession + 11, firstSession + 12})
        removeConversation(id);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    return runPaneBenchmark(argc, argv, 100, runBenchmark);
}
