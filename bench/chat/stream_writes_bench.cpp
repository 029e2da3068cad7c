/*
 * Times two ways of storing a growing answer and judges only one of them. Each round first drives
 * one exchange through begin, an update and forced write per record, and end, then writes the full
 * message list with the same kind of answer at its top. Both sets of samples pass through the same
 * summary, and the result depends on the entry's slowest writes alone; the ratio to the list is
 * only printed.
 */
#include "stream_writes_bench.h"

#include "chat_fixture.h"
#include "framework/persist/value_store.h"
#include "module_core/bloc/local/chat_bloc.h"
#include "module_core/bloc/local/in_flight_exchange.h"

#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int chatSize = 10000;
constexpr int records = 200;
constexpr double frameMs = 16.0;

QList<MessageResultDO> longChat() {
    QList<MessageResultDO> list;
    list.reserve(chatSize);
    for (int i = 0; i < chatSize; ++i) {
        const QString id =
            i % 2 == 0 ? QStringLiteral("a%1").arg(i) : QStringLiteral("__self__/q%1").arg(i);
        list << storedMessage(id, QStringLiteral("历史消息 %1 ").repeated(8).arg(i), i);
    }
    return list;
}

// The answer after `record` lines: it grows to about 20 KB of text, as a long answer does.
MessageResultDO answerAt(int record) {
    // The number is filled in before the line is repeated, so record 200 gives 800 copies of a
    // 26-byte line in UTF-8, about 20.8 KB.
    MessageResultDO answer =
        storedMessage(QStringLiteral("bench-answer"),
                      QStringLiteral("回答正文, 第%1行。").arg(record).repeated(4 * record), 0);
    answer.detail->choices.reset();
    return answer;
}

struct Figures {
    double medianMs = 0;
    double maxMs = 0;
    int overFrame = 0;
};

// Takes its own copy to sort, so the caller's samples keep their order. It needs at least one
// sample, since both the middle and the last element are read; with an even count the upper middle
// one is the median.
Figures figures(std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    Figures f{ms[ms.size() / 2], ms.back(), 0};
    f.overFrame = int(std::count_if(ms.begin(), ms.end(), [](double v) { return v >= frameMs; }));
    return f;
}

// Wall time, not CPU time, so waiting for the disk or for other processes counts too.
double millisecondsOf(const std::function<void()>& work) {
    QElapsedTimer timer;
    timer.start();
    work();
    return double(timer.nsecsElapsed()) / 1e6;
}

} // namespace

bool benchStreamWrites(int runs) {
    ValueStore& store = *ValueStore::current();
    const qint64 id = 900000;
    const QString listKey = ChatBLoC::messageListPrefix + QString::number(id);
    QList<MessageResultDO> list = longChat();
    const MessageResultDO question = MessageResultDO::fromMe(QStringLiteral("问题"), {});
    list.prepend(question);
    store.write(listKey, MessageResultDO::toJsonList(list));

    std::vector<double> entryMs, listMs;
    for (int round = 0; round < runs; ++round) {
        // Every line written at once: the worst case, where the entry is written for each line.
        InFlightExchange exchange(id, {});
        exchange.begin(question);
        for (int record = 1; record <= records; ++record) {
            // Built outside the timed part, so only the update and its write are measured.
            const MessageResultDO answer = answerAt(record);
            entryMs.push_back(millisecondsOf([&] {
                exchange.update(answer);
                exchange.writeNow();
            }));
        }
        exchange.end();
        // The baseline: the whole list, with the answer at its top, for each line.
        list.prepend(answerAt(1));
        // Every tenth record is enough for a median per write: records 1, 11, up to 191 give 20
        // samples a round against the entry's 200.
        for (int record = 1; record <= records; record += 10) {
            list[0] = answerAt(record);
            listMs.push_back(
                millisecondsOf([&] { store.write(listKey, MessageResultDO::toJsonList(list)); }));
        }
        // Puts the question back on top; otherwise the list would grow by one answer each round.
        list.removeFirst();
    }
    store.remove(listKey);

    const Figures entry = figures(entryMs);
    const Figures whole = figures(listMs);
    std::printf("keeping a streamed answer (to ~20 KB) in a chat of %d messages, interface-thread "
                "time per write, %d rounds\n",
                chatSize, runs);
    std::printf("whole message list per line (baseline)  median %8.3f ms  max %8.3f ms  "
                "over 16 ms: %d of %zu\n",
                whole.medianMs, whole.maxMs, whole.overFrame, listMs.size());
    std::printf("exchange in flight per write            median %8.3f ms  max %8.3f ms  "
                "over 16 ms: %d of %zu\n",
                entry.medianMs, entry.maxMs, entry.overFrame, entryMs.size());
    std::printf("ratio baseline / in flight (median)     %8.1f\n", whole.medianMs / entry.medianMs);
    std::printf("writes while streaming add no frame over 16 ms: %s (at most one write per %lld "
                "ms)\n",
                entry.overFrame == 0 ? "met" : "MISSED",
                qint64(InFlightExchange::writeInterval.count()));
    return entry.overFrame == 0;
}
