#include "merge_bench.h"

#include "chat_fixture.h"
#include "cpu_clock.h"
#include "framework/persist/value_store.h"
#include "module_core/bloc/local/chat_bloc.h"

#include <QEventLoop>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int recordCount = 2000;
constexpr double targetRatio = 2.0;

// Newest first: finished question and answer pairs.
QList<MessageResultDO> conversation(int count) {
    QList<MessageResultDO> list;
    list.reserve(count);
    for (int i = 0; i < count; ++i) {
        const QString id =
            i % 2 == 0 ? QStringLiteral("a%1").arg(i) : QStringLiteral("__self__/q%1").arg(i);
        list << storedMessage(id, QStringLiteral("历史消息 %1 ").repeated(8).arg(i), i);
    }
    return list;
}

// Records of one answer, each the whole text so far; the texts keep one length so that every
// record costs the decoder the same and only the merge can differ between chat sizes.
std::vector<std::string> answerLines(int count) {
    std::vector<std::string> lines;
    lines.reserve(count);
    for (int i = 0; i < count; ++i) {
        const std::string text = "回答正文 " + std::to_string(100000 + i) + std::string(160, 'x');
        lines.push_back(answerLine("bench-answer", text.c_str(), i + 1 == count));
    }
    return lines;
}

// Main-thread CPU seconds of one question whose answer streams `records` records into a chat
// holding `stored`: the send, every record and the end of the answer.
double sendOnce(ChatService& service, const QList<MessageResultDO>& stored, int records) {
    static qint64 nextId = 1;
    const qint64 id = nextId++;
    ChatBLoC* chat = ChatBLoC::of(id);
    chat->setUpSession(SessionDO::newSession({.sessionId = id}));
    chat->setUpMessageList();
    chat->messageList().add(stored);
    service.script(answerLines(records));

    QEventLoop answered;
    QObject::connect(chat, &ChatBLoC::sendingStatusChanged, &answered, [&] {
        if (!chat->isProcessing())
            answered.quit();
    });
    const double start = threadCpuSeconds();
    awaitTask(chat->performSendText(QStringLiteral("问题")));
    if (chat->isProcessing())
        answered.exec();
    const double seconds = threadCpuSeconds() - start;

    if (chat->messageList().size() != stored.size() + 2)
        qFatal("the answer did not arrive as one message");
    chat->dispose(); // stores the list, outside the measured time
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ValueStore::current()->remove(QStringLiteral("ChatBLoC/messageList/") + QString::number(id));
    return seconds;
}

} // namespace

bool benchMerge(ChatService& service, int runs) {
    const QList<MessageResultDO> small = conversation(10);
    const QList<MessageResultDO> large = conversation(10000);
    // Per record: an answer of many records less one of half as many, so the send and the end
    // of the answer (connection, context, summary, the first words stored at once) fall out.
    // Less an answer of one record, they did not: its end costs what the end of a long answer
    // spreads over its records, and the large chat came out below zero. Rounds alternate the
    // sizes so that a busy moment of the machine weighs on both.
    constexpr int halfCount = recordCount / 2;
    std::vector<double> smallCosts, largeCosts, ratios;
    for (int round = 0; round < runs; ++round) {
        const double smallCost =
            (sendOnce(service, small, recordCount) - sendOnce(service, small, halfCount)) /
            (recordCount - halfCount);
        const double largeCost =
            (sendOnce(service, large, recordCount) - sendOnce(service, large, halfCount)) /
            (recordCount - halfCount);
        smallCosts.push_back(smallCost);
        largeCosts.push_back(largeCost);
        ratios.push_back(largeCost / smallCost);
    }
    const double ratio = median(ratios);
    std::printf("streamed answer of %d records, main-thread CPU per record, median of %d rounds\n",
                recordCount, runs);
    std::printf("chat of 10 messages (baseline)       %8.2f us\n", median(smallCosts) * 1e6);
    std::printf("chat of 10,000 messages              %8.2f us\n", median(largeCosts) * 1e6);
    std::printf("ratio 10,000 / 10                    %8.2f   (target at most %.1f): %s\n", ratio,
                targetRatio, ratio <= targetRatio ? "met" : "MISSED");
    return ratio <= targetRatio;
}
