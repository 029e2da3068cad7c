// A chat of 1,000 messages with 100 places where versions part (answers asked again, questions
// edited; one of them holding an old branch of 500 messages), in the desktop index's chat side,
// offscreen with the software renderer: selecting it, and walking between versions, each until
// a frame shows the result, against switching between two chats of 10 messages, the baseline of
// the session switch benchmark, and the same chat stored without versions.
//   bench_chat_versions [runs]
#include "await_task.h"
#include "chat_fixture.h"
#include "component_data/model/chat/message_versions.h"
#include "cpu_clock.h"
#include "framework/persist/value_store.h"
#include "module_core/bloc/local/chat_bloc.h"
#include "pane_bench_main.h"
#include "selected_pane.h"
#include "stored_chat.h"

#include <QElapsedTimer>
#include <QtQml/qqmlextensionplugin.h>
#include <algorithm>
#include <cstdio>

Q_IMPORT_QML_PLUGIN(Mirelo_FrameworkPlugin)
Q_IMPORT_QML_PLUGIN(Mirelo_ConstantPlugin)
Q_IMPORT_QML_PLUGIN(Mirelo_UIPlugin)
Q_IMPORT_QML_PLUGIN(Mirelo_CorePlugin)
Q_IMPORT_QML_PLUGIN(Mirelo_IndexPlugin)

namespace {

constexpr qint64 firstSession = 920101; // clear of the other benchmarks' sessions
constexpr int smallPairs = 5;
constexpr int largePairs = 500;
constexpr int versionPlaces = 100;
constexpr int deepRow = 501; // a question whose other version holds the 500 messages after it
// Today's targets: a chat of 1,000 opens in well under twice the time of a chat of 10 (the chat
// list benchmark), and a switch shows within 100 ms (the session switch benchmark).
constexpr double openRatioTarget = 2.0;
constexpr double switchTargetMs = 100;

const char* verdict(bool met) {
    return met ? "met" : "MISSED";
}

QString listKey(qint64 sessionId) {
    return ChatBLoC::messageListPrefix + QString::number(sessionId);
}

MessageResultDO renamed(MessageResultDO message, const QString& suffix) {
    message.id = *message.id + suffix;
    message.text = QStringLiteral("(另一版本) ") + *message.text;
    return message;
}

// Gives the stored chat of `sessionId` its places of versions: every tenth row alternately an
// answer asked again (its other version the answer alone) and a question edited (its other
// version the question and its answer), and one question deep in the chat whose other version
// holds everything that followed it.
void addVersions(qint64 sessionId) {
    QList<MessageResultDO> list =
        MessageResultDO::fromJsonList(*ValueStore::current()->read(listKey(sessionId)));
    for (int place = 0; place < versionPlaces - 1; ++place) {
        const int row = place * 10 + (place % 2); // answers at even rows, questions at odd
        QList<MessageResultDO> old{renamed(list[row], QStringLiteral("-old"))};
        if (row % 2 == 1)
            old.prepend(renamed(list[row - 1], QStringLiteral("-old")));
        list[row] = message_versions::withNewVersion(old, list[row]);
    }
    QList<MessageResultDO> deep;
    for (int row = 0; row <= deepRow; ++row)
        deep << renamed(list[row], QStringLiteral("-deep"));
    list[deepRow] = message_versions::withNewVersion(deep, list[deepRow]);
    ValueStore::current()->write(listKey(sessionId), MessageResultDO::toJsonList(list));
}

struct Timings {
    std::vector<double> ms;
    double worst() const { return ms.empty() ? 0 : *std::max_element(ms.begin(), ms.end()); }
};

// From asking for another version to the frame that shows it.
double walkOnce(SelectedPaneHost& host, ChatBLoC* chat, int row, int step) {
    QElapsedTimer wall;
    wall.start();
    chat->switchBranch(row, step);
    if (!host.frames().waitForFrame())
        qFatal("no frame after the walk");
    return double(wall.nsecsElapsed()) / 1e6;
}

// The interface thread's time per streamed record of an answer of `records` lines: asked again at
// `row` (its versions then hold everything from that row on) or, with row -1, a new question.
double perRecordMs(ChatService& service, qint64 sessionId, int row, int records) {
    std::vector<std::string> lines;
    QString text;
    for (int i = 1; i <= records; ++i) {
        text += QStringLiteral("第%1段。").arg(i);
        lines.push_back(answerLine("streamed", text.toStdString().c_str(), i == records));
    }
    service.script(lines);
    ChatBLoC* chat = ChatBLoC::of(sessionId);
    chat->setUpSession(SessionDO::newSession({.sessionId = sessionId}));
    chat->setUpMessageList();
    const double start = threadCpuSeconds();
    if (row >= 0)
        awaitTask(chat->performRegenerate(row));
    else
        awaitTask(chat->performSendText(QStringLiteral("问")));
    while (chat->isProcessing())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    const double ms = (threadCpuSeconds() - start) * 1e3 / records;
    chat->dispose();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return ms;
}

void benchRecordCost(ChatService& service, int runs) {
    constexpr int records = 200;
    std::vector<double> plain, deep;
    for (int run = 0; run < runs; ++run) {
        storeConversation(firstSession + 5, largePairs);
        plain.push_back(perRecordMs(service, firstSession + 5, -1, records));
        storeConversation(firstSession + 5, largePairs);
        deep.push_back(perRecordMs(service, firstSession + 5, 2 * largePairs - 2, records));
    }
    removeConversation(firstSession + 5);
    std::printf("  per streamed record (%d records, the chat of 1,000 without a view): a new "
                "question %.3f ms; the oldest answer asked again (its versions hold %d "
                "messages) %.3f ms, ratio %.1f\n",
                records, median(plain), 2 * largePairs - 1, median(deep),
                median(deep) / median(plain));
}

int runBenchmark(int runs) {
    ChatService service;
    const QVariantMap smallA = storeConversation(firstSession, smallPairs);
    const QVariantMap smallB = storeConversation(firstSession + 1, smallPairs);
    const QVariantMap plain = storeConversation(firstSession + 2, largePairs);
    const QVariantMap versioned = storeConversation(firstSession + 3, largePairs);
    addVersions(firstSession + 3);
    const std::size_t plainBytes =
        ValueStore::current()->read(listKey(firstSession + 2))->dump().size();
    const std::size_t versionedBytes =
        ValueStore::current()->read(listKey(firstSession + 3))->dump().size();
    SelectedPaneHost host(QSize(900, 700));

    // The first selections compile the types and fill the caches.
    host.select(smallA);
    host.select(versioned);
    Timings small, opensPlain, opensVersioned, walksNewest, walksDeep;
    for (int run = 0; run < runs; ++run) {
        host.select(smallA);
        small.ms.push_back(host.select(smallB).ms);
        host.select(smallA);
        opensPlain.ms.push_back(host.select(plain).ms);
        host.select(smallA);
        opensVersioned.ms.push_back(host.select(versioned).ms);
        ChatBLoC* chat = ChatBLoC::find(firstSession + 3);
        if (!chat || chat->branchPlace(0).count != 2 || chat->branchPlace(deepRow).count != 2)
            qFatal("the chat with versions did not open with them");
        walksNewest.ms.push_back(walkOnce(host, chat, 0, -1));
        walksNewest.ms.push_back(walkOnce(host, chat, 0, 1));
        walksDeep.ms.push_back(walkOnce(host, chat, deepRow, -1));
        walksDeep.ms.push_back(walkOnce(host, chat, deepRow, 1));
    }
    host.selectNone();

    std::printf("chat of %d messages with %d places of versions: stored %.2f MB (without "
                "versions %.2f MB); %d runs\n",
                2 * largePairs, versionPlaces, double(versionedBytes) / 1e6,
                double(plainBytes) / 1e6, runs);
    const auto line = [](const char* what, const Timings& t) {
        std::printf("  %-46s median %6.1f ms, worst %6.1f ms\n", what, median(t.ms), t.worst());
    };
    line("switch between chats of 10 (baseline)", small);
    line("select the chat of 1,000 without versions", opensPlain);
    line("select the chat of 1,000 with versions", opensVersioned);
    line("walk the newest answer's versions", walksNewest);
    line("walk a version holding 500 messages", walksDeep);
    const double base = median(small.ms);
    const double openRatio = median(opensVersioned.ms) / base;
    std::printf("  open: ratio with versions / 10: %.2f (without versions %.2f; target well under "
                "%.1f): %s\n",
                openRatio, median(opensPlain.ms) / base, openRatioTarget,
                verdict(openRatio < openRatioTarget));
    const double worstWalk = std::max(walksNewest.worst(), walksDeep.worst());
    std::printf("  walk: ratio to the baseline switch %.2f (newest) %.2f (500 messages); worst "
                "%.1f ms (at most %.0f ms): %s\n",
                median(walksNewest.ms) / base, median(walksDeep.ms) / base, worstWalk,
                switchTargetMs, verdict(worstWalk <= switchTargetMs));
    benchRecordCost(service, runs);
    for (qint64 id = firstSession; id < firstSession + 4; ++id)
        removeConversation(id);
    return openRatio < openRatioTarget && worstWalk <= switchTargetMs ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    return runPaneBenchmark(argc, argv, 7, runBenchmark);
}
