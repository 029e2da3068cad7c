// Writing: failed batches leave memory and file as they were, change events, and when a write
// becomes durable.
#include "box_test_support.h"
#include "component_data/box/box_error.h"
#include "component_data/box/box_store.h"
#include "fault_file_system.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

using namespace std::chrono_literals;
using Fault = FaultFileSystem::Fault;
using Op = FaultFileSystem::Op;

namespace {

// Gives an event as short text, such as 7="a" or 7 deleted. A null value prints as 7=null, while
// an event that is no deletion yet has no value prints =?, so the tests can tell the two apart.
QString describe(const BoxEvent& event) {
    return jsonText(event.key.toJson()) +
           (event.deleted ? QStringLiteral(" deleted")
                          : (event.value ? '=' + jsonText(*event.value) : QStringLiteral("=?")));
}

} // namespace

// Failures are injected through FaultFileSystem, which a store takes as part of its options. Tests
// that look at the files again with a second store must first close the box or destroy the first
// store, as the box stays locked until then.
class BoxWritesTest : public QObject {
    Q_OBJECT

private slots:
    void failedBatchChangesNothing_data();
    void failedBatchChangesNothing();
    void batchesQueuedBehindAFailedOneAreUndone();
    void eventsFollowAcceptedWrites();
    void writesAreDurableWhenFlushed_data();
    void writesAreDurableWhenFlushed();
    void closedBoxRefusesUse();
};

void BoxWritesTest::failedBatchChangesNothing_data() {
    QTest::addColumn<QString>("batch"); // put, putAll, removeAll, overwrite
    QTest::addColumn<int>("op");
    QTest::addColumn<int>("fault");
    QTest::addColumn<QString>("file"); // suffix of the failing file
    QTest::newRow("put, disk full") << "put" << int(Op::Write) << int(Fault::NoSpace) << ".box";
    QTest::newRow("put, short write")
        << "put" << int(Op::Write) << int(Fault::ShortWrite) << ".box";
    QTest::newRow("overwrite, I/O error")
        << "overwrite" << int(Op::Write) << int(Fault::IoError) << ".box";
    QTest::newRow("putAll, short write")
        << "putAll" << int(Op::Write) << int(Fault::ShortWrite) << ".box";
    // Here the data file is never at fault: putAll also writes a record to the lock file, and
    // failing that has to fail the whole batch.
    QTest::newRow("putAll, batch record cannot be written")
        << "putAll" << int(Op::Write) << int(Fault::NoSpace) << ".lock";
    QTest::newRow("removeAll, short write")
        << "removeAll" << int(Op::Write) << int(Fault::ShortWrite) << ".box";
    // The "+cut" suffix makes the test also fail the truncation that would remove the half-written
    // bytes, so they stay behind in the data file.
    QTest::newRow("putAll, short write and the cut fails")
        << "putAll+cut" << int(Op::Write) << int(Fault::ShortWrite) << ".box";
}

void BoxWritesTest::failedBatchChangesNothing() {
    QFETCH(QString, batch);
    QFETCH(int, op);
    QFETCH(int, fault);
    QFETCH(QString, file);
    QTemporaryDir dir;
    const auto fs = FaultFileSystem::over(dir.path());
    QStringList before;
    QByteArray bytesBefore;
    {
        BoxStore store(dir.path(), {100ms, fs});
        Box& box = store.open("w");
        box.putAll({{1u, "one"}, {2u, BoxValue::parse(R"({"two":[2]})")}, {"three", 3}});
        // Overwriting key 1 leaves a dead frame, so the later comparison of deadFrames does not
        // merely compare zeros. Waiting makes sure that the seed writes are in the file before its
        // bytes are read.
        box.put(1u, "one again").waitForAccepted();
        before = contents(box);
        const BoxStats statsBefore = box.stats();
        bytesBefore = readBytes(dir.filePath("w.box"));
        QStringList events;
        // Added after the seed writes, so whatever it collects comes from the failing batch or
        // from what follows it.
        box.watch(this, [&](const BoxEvent& event) { events << describe(event); });

        // Armed only now, since the seed writes above must succeed.
        fs->failOn(Op(op), Fault(fault), 1, file);
        if (batch.endsWith("+cut"))
            fs->failOn(Op::Truncate, Fault::IoError, 1, ".box");
        // Has to be registered before the failure happens. It also acts as a check: Qt Test fails
        // the test if the message never comes.
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("writing of box \"w\" failed"));
        try {
            BoxWrite write;
            if (batch == "put")
                write = box.put("new", std::string(300, 'n'));
            else if (batch == "overwrite")
                write = box.put(2u, "changed");
            else if (batch.startsWith("putAll"))
                write = box.putAll({{"new", 1}, {2u, "changed"}, {"three", std::string(300, 't')}});
            else
                write = box.removeAll({1u, "three", "absent"});
            QVERIFY(contents(box) != before); // memory has the batch at once
            // Expected to throw; QFAIL is reached only if the faulty write was accepted.
            write.waitForAccepted();
            QFAIL("the batch was accepted");
        } catch (const BoxError& error) {
            QCOMPARE(error.kind, BoxError::Kind::Io);
        }
        // By the time the exception arrives the batch has already been undone in memory, with no
        // further call needed.
        QCOMPARE(contents(box), before);
        QCOMPARE(box.stats().deadFrames, statsBefore.deadFrames);
        QCOMPARE(box.stats().fileSize, statsBefore.fileSize);
        // After a failed cut the file is longer than before, so its bytes are not compared. The
        // box must nevertheless report the old fileSize, checked above, because that is where its
        // next write goes.
        if (!batch.endsWith("+cut"))
            QCOMPARE(readBytes(dir.filePath("w.box")), bytesBefore);
        // Lets an event that was wrongly queued arrive before the list is checked to be empty.
        QCoreApplication::processEvents();
        QCOMPARE(events, QStringList());

        // The box goes on: the next write lands right after the old end.
        box.put("later", true);
        QTRY_COMPARE(events, QStringList{R"("later"=true)"});
        before.insert(2, R"("later"=true)"); // after the integer keys, before "three"
        QCOMPARE(contents(box), before);
    }
    // The first store is gone with its block, so the lock is free. Reading through the real file
    // system shows that the file itself, not just memory, holds the old state plus the later
    // write.
    BoxStore store(dir.path());
    QCOMPARE(contents(store.open("w")), before);
}

void BoxWritesTest::batchesQueuedBehindAFailedOneAreUndone() {
    QTemporaryDir dir;
    const auto fs = FaultFileSystem::over(dir.path());
    BoxStore store(dir.path(), {100ms, fs});
    Box& box = store.open("queue");
    box.putAll({{1u, "one"}, {2u, "two"}}).waitForAccepted();
    const QStringList before = contents(box);
    QStringList events;
    box.watch(this, [&](const BoxEvent& event) { events << describe(event); });

    fs->pauseOn(Op::Write, ".box"); // the writer stops in the first batch's write…
    fs->failOn(Op::Write, Fault::NoSpace, 1, ".box"); // …which then fails
    const BoxWrite first = box.put(1u, "changed");
    // Without this wait the next two writes might be queued before the writer has begun the first,
    // and the test would not reliably have batches waiting behind a write in progress.
    fs->waitUntilPaused();
    const BoxWrite second = box.put("new", 3);
    const BoxWrite third = box.remove(2u);
    // Memory is ahead of the file by three batches: key 1 changed, "new" added and key 2 removed.
    QCOMPARE(contents(box), (QStringList{R"(1="changed")", R"("new"=3)"}));
    fs->resume();
    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("writing of box \"queue\" failed"));
    // Waiting for the last batch is enough: the two before it must be finished by then as well,
    // which the next lines check without waiting.
    QVERIFY_THROWS_EXCEPTION(BoxError, third.waitForAccepted());
    QVERIFY(first.isFinished() && !first.isAccepted());
    QVERIFY(second.isFinished() && !second.isAccepted());
    QCOMPARE(contents(box), before);
    // The overwrite of key 1 and the removal of key 2 had made frames dead; undoing them has to
    // bring the count back to zero.
    QCOMPARE(box.stats().deadFrames, 0);

    // The failure must not stick to the box: a write made after it is accepted, and it is the only
    // one to send an event.
    const BoxWrite fourth = box.put(3u, "three");
    fourth.waitForAccepted();
    QCoreApplication::processEvents();
    QCOMPARE(events, QStringList{R"(3="three")"});
    store.close("queue");
    BoxStore reopened(dir.path());
    QCOMPARE(contents(reopened.open("queue")), before + QStringList{R"(3="three")"});
}

void BoxWritesTest::eventsFollowAcceptedWrites() {
    QTemporaryDir dir;
    BoxStore store(dir.path());
    Box& box = store.open("events");
    // Written before the watchers exist, so it must not show up in their lists.
    box.put("kept", 0);
    QStringList all, one;
    box.watch(this, [&](const BoxEvent& event) { all << describe(event); });
    box.watch(BoxKey(7u), this, [&](const BoxEvent& event) { one << describe(event); });

    box.put(7u, "a");
    // Events of a batch come in the order of its entries, "x" before 7, not in key order.
    box.putAll({{"x", 1}, {7u, BoxValue::parse(R"({"b":[]})")}});
    // Removing an absent key sends no event, neither alone nor within the batch on the next line.
    box.remove("absent");
    box.removeAll({7u, "absent", "x"});
    box.put(7u, nullptr);         // null is a value, not a deletion
    QCOMPARE(all, QStringList()); // nothing arrives before the event loop runs
    const QStringList writes = {
        R"(7="a")", R"("x"=1)", R"(7={"b":[]})", "7 deleted", R"("x" deleted)", "7=null",
    };
    QTRY_COMPARE(all, writes);
    QCOMPARE(one, (QStringList{R"(7="a")", R"(7={"b":[]})", "7 deleted", "7=null"}));

    all.clear();
    box.clear();
    // Compared without running the event loop: unlike the writes above, clear() has delivered its
    // events by the time it returns. Key 7 is among them because its null counted as a stored
    // value.
    QCOMPARE(all, (QStringList{"7 deleted", R"("kept" deleted)"}));
    QCOMPARE(box.size(), 0);
    QCOMPARE(box.stats().fileSize, 0u);
}

void BoxWritesTest::writesAreDurableWhenFlushed_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("survives");
    QTest::newRow("background flush after the quiet period") << "wait" << true;
    QTest::newRow("flush()") << "flush" << true;
    QTest::newRow("close()") << "close" << true;
    QTest::newRow("not flushed yet") << "nothing" << false;
}

void BoxWritesTest::writesAreDurableWhenFlushed() {
    QFETCH(QString, how);
    QFETCH(bool, survives);
    QTemporaryDir dir;
    {
        BoxStore store(dir.path());
        // Written and closed through the ordinary file system before the faulty one takes over the
        // directory, so "old" is the durable base that has to survive in each row.
        store.open("d").put("old", 1);
    }
    const auto fs = FaultFileSystem::over(dir.path());
    {
        // An hour as the quiet period keeps the background flush out of the other rows, so that
        // just the named action can make the write durable.
        BoxStore store(dir.path(), {how == "wait" ? 10ms : 1h, fs});
        Box& box = store.open("d");
        box.put("new", 2).waitForAccepted(); // the operating system has it, the disk may not
        QVERIFY(!box.stats().durable);
        if (how == "wait")
            QTRY_VERIFY(box.stats().durable);
        else if (how == "flush")
            box.flush();
        else if (how == "close")
            store.close("d");
        // Strikes before the store is destroyed; otherwise its destructor would close the box,
        // flush it and make "new" durable in the "nothing" row too.
        fs->crashNow();
        // In the "close" row the box is already closed, so the destructor has nothing left that
        // could fail.
        if (how != "close")
            QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("closing box \"d\" failed"));
    }
    // Comes after the store is gone and takes away what was never flushed; the reopened box shows
    // what a power cut would leave.
    fs->cutPower();
    BoxStore store(dir.path());
    Box& box = store.open("d");
    QCOMPARE(box.get("old"), BoxValue(1));
    QCOMPARE(box.contains("new"), survives);
}

void BoxWritesTest::closedBoxRefusesUse() {
    QTemporaryDir dir;
    BoxStore store(dir.path());
    Box& box = store.open("c");
    box.close();
    QVERIFY(!QFile::exists(dir.filePath("c.lock")));
    // The reference stays usable after close(): reads, writes and maintenance calls must all
    // answer with a Closed error.
    for (const auto& use : std::vector<std::function<void()>>{
             [&] { box.get(1u); }, [&] { (void)box.put(1u, 1); }, [&] { box.clear(); },
             [&] { box.compact(); }, [&] { box.flush(); }}) {
        try {
            use();
            QFAIL("used after close");
        } catch (const BoxError& error) {
            QCOMPARE(error.kind, BoxError::Kind::Closed);
        }
    }
}

QTEST_GUILESS_MAIN(BoxWritesTest)
#include "tst_box_writes.moc"
