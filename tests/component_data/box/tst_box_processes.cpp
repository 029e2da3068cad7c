// Two processes: the lock keeps a second one out until the holder ends, however it ends; a
// process killed in the middle of a write storm leaves a box that opens with a prefix of its
// batches.
#include "box_test_support.h"
#include "component_data/box/box_error.h"
#include "component_data/box/box_store.h"
#include "storm_batches.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>
#include <map>

namespace {

// Starts the helper process and waits until it has the box open.
bool startChild(QProcess& child, const QString& mode, const QString& dir, const QString& box) {
    child.start(QStringLiteral(BOX_TEST_CHILD), {mode, dir, box});
    if (!child.waitForStarted(5000))
        return false;
    while (!child.canReadLine())
        if (!child.waitForReadyRead(5000))
            return false;
    return child.readLine().trimmed() == "ready";
}

// Counts the store's warnings about cut tails instead of printing them.
int tailsCut = 0;
QtMessageHandler previousHandler = nullptr;
void countTailCuts(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtWarningMsg && message.contains(QLatin1String("was cut from byte")))
        ++tailsCut;
    else
        previousHandler(type, context, message);
}

void killHard(QProcess& child) {
    child.kill(); // SIGKILL
    child.waitForFinished(5000);
}

// The box as the storm leaves it after batches 0..last.
std::map<BoxKey, BoxValue> stormState(int last) {
    std::map<BoxKey, BoxValue> state;
    for (int number = 0; number <= last; ++number) {
        StormBatch batch = stormBatch(number);
        for (auto& [key, value] : batch.puts)
            state[key] = value;
        for (const BoxKey& key : batch.removals)
            state.erase(key);
    }
    return state;
}

std::map<BoxKey, BoxValue> boxState(const Box& box) {
    std::map<BoxKey, BoxValue> state;
    for (const BoxKey& key : box.keys())
        state[key] = *box.find(key);
    return state;
}

} // namespace

class BoxProcessesTest : public QObject {
    Q_OBJECT

private slots:
    void lockKeepsOthersOutUntilTheHolderEnds_data();
    void lockKeepsOthersOutUntilTheHolderEnds();
    void killedWriterLeavesAPrefixOfItsBatches();
};

void BoxProcessesTest::lockKeepsOthersOutUntilTheHolderEnds_data() {
    QTest::addColumn<bool>("otherProcess"); // else a second store of this process
    QTest::newRow("holder is another process, killed with SIGKILL") << true;
    QTest::newRow("holder is another store of this process") << false;
}

void BoxProcessesTest::lockKeepsOthersOutUntilTheHolderEnds() {
    QFETCH(bool, otherProcess);
    QTemporaryDir dir;
    QProcess child;
    std::unique_ptr<BoxStore> holder;
    if (otherProcess) {
        QVERIFY(startChild(child, "hold", dir.path(), "shared"));
    } else {
        holder = std::make_unique<BoxStore>(dir.path());
        holder->open("shared").put("holder", 1);
    }
    {
        BoxStore store(dir.path());
        try {
            store.open("Shared");
            QFAIL("opened a box held by another");
        } catch (const BoxError& error) {
            QCOMPARE(error.kind, BoxError::Kind::Locked);
            QVERIFY2(error.text().contains("box \"shared\""), qPrintable(error.text()));
        }
        QVERIFY(!store.find("shared"));
    }
    if (otherProcess)
        killHard(child);
    else
        holder.reset();
    BoxStore store(dir.path());
    Box& box = store.open("shared");
    QVERIFY(box.contains("holder"));
}

void BoxProcessesTest::killedWriterLeavesAPrefixOfItsBatches() {
    QTemporaryDir dir;
    previousHandler = qInstallMessageHandler(countTailCuts);
    const auto restore = qScopeGuard([] { qInstallMessageHandler(previousHandler); });
    int lastSeen = -1;
    for (int round = 0; round < 12; ++round) {
        QProcess child;
        QVERIFY(startChild(child, "storm", dir.path(), "storm"));
        QTest::qSleep(10 + QRandomGenerator::global()->bounded(120));
        killHard(child);

        BoxStore store(dir.path());
        Box& box = store.open("storm");
        const BoxValue* marker = box.find("batch");
        QVERIFY(marker);
        const int last = marker->get<int>();
        QVERIFY2(last >= lastSeen, "batches that were kept went missing");
        lastSeen = last;
        // The batch after the last put batch may be a removal batch that was kept as well.
        const auto state = boxState(box);
        const bool whole = state == stormState(last) ||
                           (isRemovalBatch(last + 1) && state == stormState(last + 1));
        QVERIFY2(
            whole,
            qPrintable(
                QStringLiteral("round %1: not the state after batch %2").arg(round).arg(last)));
    }
    QVERIFY2(lastSeen > 0, "the child never wrote");
    qInfo("%d of 12 kills left a torn tail", tailsCut);
}

QTEST_GUILESS_MAIN(BoxProcessesTest)
#include "tst_box_processes.moc"
