/*
 * Compares loading a stored conversation through the chat object with parsing the same JSON
 * directly. A generated list is written to the value store once; each run then measures a bare
 * parse and a chat load in turn, and discards the chat. Medians of time and heap are printed with
 * their ratios, and the stored entry is removed at the end.
 */
#include "load_bench.h"

#include "cpu_clock.h"
#include "framework/json_variant.h"
#include "framework/persist/value_store.h"
#include "heap_meter.h"
#include "module_core/bloc/local/chat_bloc.h"

#include <QCoreApplication>
#include <cstdio>
#include <string>

namespace {

constexpr int messageCount = 10000;
constexpr qint64 sessionId = 900000; // clear of the merge benchmark's sessions

QList<MessageResultDO> conversation() {
    QList<MessageResultDO> list;
    for (int i = 0; i < messageCount; ++i) {
        MessageResultDO m;
        // Even positions get answer ids and odd ones question ids: a0, __self__/q1, a2 and so on.
        m.id = i % 2 == 0 ? QStringLiteral("a%1").arg(i) : QStringLiteral("__self__/q%1").arg(i);
        // About what an answer of a few paragraphs takes.
        m.text = QStringLiteral("这是一条保存下来的消息，带一些代码 `x = %1;` 和说明。")
                     .repeated(6)
                     .arg(i);
        GptDetailDO detail;
        detail.created = 1700000000000 + i;
        GptChoicesDO done;
        done.finishReason = QStringLiteral("stop");
        detail.choices = QList<GptChoicesDO>{done};
        m.detail = detail;
        list << m;
    }
    return list;
}

struct Cost {
    double seconds;
    std::size_t peakBytes;     // most heap in use at once, above what was in use before
    std::size_t retainedBytes; // heap still in use once done
};

// Both heap figures are relative to the level on entry, so whatever existed before does not count.
// The peak is reset just before the work, and the clock is read before the results are put
// together. The subtractions are unsigned: work must not end with less heap than it began with.
template <typename Work> Cost measure(Work&& work) {
    const std::size_t before = HeapMeter::inUse();
    HeapMeter::resetPeak();
    const double start = threadCpuSeconds();
    work();
    const double seconds = threadCpuSeconds() - start;
    return {seconds, HeapMeter::peak() - before, HeapMeter::inUse() - before};
}

void print(const char* what, const Cost& cost) {
    std::printf("%-38s %8.2f ms  peak heap %7.2f MB  kept %7.2f MB\n", what, cost.seconds * 1e3,
                double(cost.peakBytes) / 1e6, double(cost.retainedBytes) / 1e6);
}

} // namespace

void benchLoad(int runs) {
    // This has to be the key under which the chat looks up its list for sessionId.
    const QString key = QStringLiteral("ChatBLoC/messageList/") + QString::number(sessionId);
    const Json stored = MessageResultDO::toJsonList(conversation());
    const std::string text = stored.dump();
    ValueStore::current()->write(key, stored);
    std::printf("\nstored list: %d messages, %.2f MB of JSON; median of %d runs\n", messageCount,
                double(text.size()) / 1e6, runs);

    std::vector<Cost> parses, loads;
    for (int run = 0; run < runs; ++run) {
        // Declared outside the lambda so that the parsed tree is still alive when measure reads
        // the heap, and counts as kept.
        Json parsed;
        parses.push_back(measure([&] { parsed = Json::parse(text); }));
        // The chat is obtained before measuring, so only setUpMessageList is charged.
        ChatBLoC* chat = ChatBLoC::of(sessionId);
        loads.push_back(measure([&] { chat->setUpMessageList(); }));
        if (chat->messageList().size() != messageCount)
            qFatal("the stored list was not read back");
        chat->dispose();
        // Objects released with deleteLater wait for an event loop, and none runs between rounds.
        // Delivering the deletions here keeps them out of the next round's heap figures.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Each figure gets its own median, so the result may combine different runs: 1 ms with 9 MB, 2
    // ms with 7 MB and 3 ms with 8 MB give 2 ms and 8 MB.
    auto medianOf = [](const std::vector<Cost>& costs) {
        std::vector<double> seconds;
        std::vector<double> peak, kept;
        for (const Cost& c : costs) {
            seconds.push_back(c.seconds);
            peak.push_back(double(c.peakBytes));
            kept.push_back(double(c.retainedBytes));
        }
        return Cost{median(seconds), std::size_t(median(peak)), std::size_t(median(kept))};
    };
    const Cost parse = medianOf(parses);
    const Cost load = medianOf(loads);
    print("nlohmann::json::parse (baseline)", parse);
    print("ChatBLoC::setUpMessageList", load);
    std::printf("ratio to baseline: time %.2f, peak heap %.2f\n", load.seconds / parse.seconds,
                double(load.peakBytes) / double(parse.peakBytes));
    ValueStore::current()->remove(key);
}
