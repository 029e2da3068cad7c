// Compaction: when it starts, that a crash or power cut at any step leaves a box with all its
// live data, that writes made while it copies are kept, and that a failed one changes nothing.
#include "box_test_support.h"
#include "component_data/box/box_error.h"
#include "component_data/box/box_file_system.h"
#include "component_data/box/box_store.h"
#include "component_data/box/box_verify.h"
#include "fault_file_system.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

using namespace std::chrono_literals;
using Fault = FaultFileSystem::Fault;
using Op = FaultFileSystem::Op;

namespace {

// Frames in the box's data file, read as the box would.
qsizetype framesOnDisk(const QString& dir, const QString& box) {
    // Goes through the plain system layer, so counting frames adds no operations to a fault file
    // system.
    return qsizetype(verifyBox(*systemFileSystem(), BoxFiles{dir, box}).outcome.frames);
}

// 100 keys, 50 overwritten, 5 deleted: 55 dead frames, below the automatic compaction.
void fillForCompaction(Box& box) {
    for (std::uint32_t key = 0; key < 100; ++key)
        box.put(key, BoxValue::parse(R"({"v":0,"text":"some words to copy"})"));
    // Overwrites the even keys only, while the deletions below take odd ones. No key is hit twice,
    // so each of the 55 operations makes one more dead frame and 95 keys stay live.
    for (std::uint32_t key = 0; key < 50; ++key)
        box.put(key * 2, BoxValue::parse(R"({"v":1})"));
    box.removeAll({3u, 5u, 7u, 9u, 11u});
}

} // namespace

class BoxCompactionTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void startsByTheRule_data();
    void startsByTheRule();
    void crashAtAnyStepKeepsLiveData_data();
    void crashAtAnyStepKeepsLiveData();
    void writesDuringTheCopyAreKept_data();
    void writesDuringTheCopyAreKept();
    void failedCompactionChangesNothing_data();
    void failedCompactionChangesNothing();

private:
    QTemporaryDir m_filled; // box "c" after fillForCompaction
    QStringList m_filledContents;
    int m_compactionChanges = 0; // disk changes made by compact() and close()
};

// Prepares the box once; the tests that need it work on copies. Qt Test runs this before the data
// functions, so the number of changes measured here can decide how many crash rows there are.
void BoxCompactionTest::initTestCase() {
    {
        BoxStore store(m_filled.path());
        Box& box = store.open("c");
        fillForCompaction(box);
        QCOMPARE(box.stats().deadFrames, 55);
        QCOMPARE(box.stats().compactions, 0);
        m_filledContents = contents(box);
    }
    QTemporaryDir dir;
    QFile::copy(m_filled.filePath("c.box"), dir.filePath("c.box"));
    const auto fs = FaultFileSystem::over(dir.path());
    BoxStore store(dir.path(), {1h, fs});
    Box& box = store.open("c");
    // Changes made while opening are left out. The crash test sets its crash point after opening
    // too, so both count from the same place.
    const int before = fs->changesSoFar();
    box.compact();
    store.close("c");
    m_compactionChanges = fs->changesSoFar() - before;
    // Keeps the crash test from shrinking to a few rows, or none, unnoticed.
    QVERIFY(m_compactionChanges >= 8);
}

// The rows stand on both sides of two bounds: 60 against 61 dead frames, and 150 against 151 with
// 1000 live keys, which is 15 percent of them.
void BoxCompactionTest::startsByTheRule_data() {
    QTest::addColumn<int>("keys");
    QTest::addColumn<int>("overwrites");
    QTest::addColumn<int>("deletions");
    QTest::addColumn<bool>("compacts");
    QTest::newRow("1 key, 61 puts: 60 dead") << 1 << 60 << 0 << false;
    QTest::newRow("1 key, 62 puts: 61 dead") << 1 << 61 << 0 << true;
    QTest::newRow("1000 keys, 150 dead") << 1000 << 150 << 0 << false;
    QTest::newRow("1000 keys, 151 dead") << 1000 << 151 << 0 << true;
    QTest::newRow("100 keys, 61 deleted: 61 dead, 39 live") << 100 << 0 << 61 << true;
    // With no live key left, a rule that weighs dead against live frames has to cope with zero.
    QTest::newRow("61 keys all deleted: 61 dead, none live") << 61 << 0 << 61 << true;
    // 60 dead to 340 live is over 17 percent, so it is the count of 60 alone that holds compaction
    // back.
    QTest::newRow("400 keys, 60 deleted") << 400 << 0 << 60 << false;
}

void BoxCompactionTest::startsByTheRule() {
    QFETCH(int, keys);
    QFETCH(int, overwrites);
    QFETCH(int, deletions);
    QFETCH(bool, compacts);
    QTemporaryDir dir;
    QStringList expected;
    {
        BoxStore store(dir.path());
        Box& box = store.open("rule");
        for (int key = 0; key < keys; ++key)
            box.put(key, key);
        // With one key every overwrite hits key 0; with 1000 keys they hit different ones. Either
        // way each adds one dead frame.
        for (int i = 0; i < overwrites; ++i)
            box.put(i % keys, -i);
        for (int key = 0; key < deletions; ++key)
            box.remove(key);
        // Compaction runs in the background, so the figures are settled only after this. Each
        // compacting row passes the bound with its last operation, which is why exactly one run
        // and no dead frames are expected.
        box.waitForBackgroundWork();
        QCOMPARE(box.stats().compactions, compacts ? 1 : 0);
        QCOMPARE(box.stats().deadFrames, compacts ? 0 : overwrites + deletions);
        expected = contents(box);
        // A deletion adds a frame of its own but counts as one dead frame: 400 keys with 60
        // deleted have 60 dead and 460 on disk. Compaction leaves the live ones, such as 39 of 100
        // after 61 deletions.
        QCOMPARE(framesOnDisk(dir.path(), "rule"),
                 compacts ? keys - deletions : keys + overwrites + deletions);
    }
    BoxStore store(dir.path());
    QCOMPARE(contents(store.open("rule")), expected);
}

void BoxCompactionTest::crashAtAnyStepKeepsLiveData_data() {
    QTest::addColumn<int>("step"); // the disk change at which the process dies
    QTest::addColumn<int>("fault");
    QTest::addColumn<bool>("powerCut"); // the machine loses what was not flushed, too
    for (const bool powerCut : {false, true})
        for (int step = 1; step <= m_compactionChanges; ++step)
            for (const Fault fault : {Fault::Crash, Fault::CrashMidWrite})
                QTest::addRow("%s at change %d%s", powerCut ? "power cut" : "crash", step,
                              fault == Fault::CrashMidWrite ? ", half written" : "")
                    << step << int(fault) << powerCut;
}

void BoxCompactionTest::crashAtAnyStepKeepsLiveData() {
    QFETCH(int, step);
    QFETCH(int, fault);
    QFETCH(bool, powerCut);
    QTemporaryDir dir;
    QFile::copy(m_filled.filePath("c.box"), dir.filePath("c.box"));
    const auto fs = FaultFileSystem::over(dir.path());
    {
        BoxStore store(dir.path(), {1h, fs});
        Box& box = store.open("c");
        fs->crashAt(step, Fault(fault));
        // Depending on the step, the crash comes out of compact() or out of close().
        try {
            box.compact();
            store.close("c");
        } catch (const SimulatedCrash&) {
        }
        // Without a crash the row would prove nothing, so the step must have been reached.
        QVERIFY(fs->crashed());
        // A box still open is closed by the store's destructor, which fails and logs this. The
        // message is announced only in that case, because Qt Test fails a test whose expected
        // message does not come.
        if (store.find("c"))
            QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("closing box \"c\" failed"));
    }
    // Done once the store has been destroyed, so no open box can touch the files while they are
    // rewritten.
    if (powerCut)
        fs->cutPower();
    // Opened on the plain system layer, since the crashed one goes on throwing.
    BoxStore store(dir.path());
    QCOMPARE(contents(store.open("c")), m_filledContents);
    QVERIFY(!QFile::exists(dir.filePath("c.compact")));
    QCOMPARE(QDir(dir.path()).entryList({"*.torn-*"}), QStringList());
}

void BoxCompactionTest::writesDuringTheCopyAreKept_data() {
    QTest::addColumn<QString>("meanwhile");
    QTest::addColumn<bool>("compacted");
    QTest::newRow("overwrites, deletions, new keys") << "writes" << true;
    QTest::newRow("a batch that fails (the compaction is dropped, then runs again)")
        << "failed write" << true;
    QTest::newRow("clear") << "clear" << false;
}

void BoxCompactionTest::writesDuringTheCopyAreKept() {
    QFETCH(QString, meanwhile);
    QFETCH(bool, compacted);
    QTemporaryDir dir;
    QFile::copy(m_filled.filePath("c.box"), dir.filePath("c.box"));
    const auto fs = FaultFileSystem::over(dir.path());
    QStringList expected;
    qsizetype deadAfter = 0;
    {
        BoxStore store(dir.path(), {1h, fs});
        Box& box = store.open("c");
        // Set before the puts that start the compaction, and stops it before its file exists.
        fs->pauseOn(Op::Create, ".compact");
        for (std::uint32_t key = 20; key < 26; ++key) // dead 55 -> 61: compaction starts
            box.put(key, "six more").waitForAccepted();
        QVERIFY(box.stats().compacting);
        fs->waitUntilPaused(); // the copy waits: the frames to copy are fixed
        // From here until resume() the copy stands still, so these writes certainly fall within
        // the compaction.
        if (meanwhile == "writes") {
            box.put(0u, "overwritten while copying");
            box.removeAll({1u, 2u});
            // "new" appears twice in one batch, so its first frame is dead as soon as it is
            // written. The 61 frames that were dead before the copy do not count towards
            // deadAfter.
            box.putAll({{"new", 1}, {4u, "again"}, {"new", 2}});
            deadAfter = 1 + 2 + 2; // key 0, keys 1 and 2, key 4 and "new"
        } else if (meanwhile == "failed write") {
            // The copy is held at its own file, so the next write to a .box name is the batch
            // below. Half of it lands before the error, and neither of its entries may show up in
            // the contents.
            fs->failOn(Op::Write, Fault::ShortWrite, 1, ".box");
            QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("writing of box \"c\" failed"));
            QVERIFY_THROWS_EXCEPTION(BoxError,
                                     box.putAll({{0u, "lost"}, {"lost", 1}}).waitForAccepted());
            box.put("kept", true);
        } else {
            // Written during the copy and cleared afterwards, so it must not come back with the
            // compaction's result.
            box.put("gone", 1);
        }
        if (meanwhile == "clear") {
            fs->resume();
            box.clear();
            box.put("after clear", 1);
        }
        expected = contents(box);
        // In the clear row the copy was already released above; resuming again finds nothing
        // waiting.
        fs->resume();
        box.waitForBackgroundWork();
        QCOMPARE(box.stats().compactions, compacted ? 1 : 0);
        QCOMPARE(contents(box), expected);
        QCOMPARE(box.stats().deadFrames, deadAfter);
        QVERIFY(!QFile::exists(dir.filePath("c.compact")));
        box.put("last", 0); // appended at the right place of whichever file is current
        expected = contents(box);
    }
    BoxStore store(dir.path());
    QCOMPARE(contents(store.open("c")), expected);
    // "last" was a new key, so it made no dead frame and the count still holds after the reopen.
    QCOMPARE(store.open("c").stats().deadFrames, deadAfter);
}

void BoxCompactionTest::failedCompactionChangesNothing_data() {
    QTest::addColumn<int>("op");
    QTest::addColumn<int>("fault");
    QTest::addColumn<QString>("file");
    QTest::newRow("compaction file cannot be created")
        << int(Op::Create) << int(Fault::IoError) << ".compact";
    QTest::newRow("disk full while copying")
        << int(Op::Write) << int(Fault::ShortWrite) << ".compact";
    QTest::newRow("copy cannot be flushed") << int(Op::Sync) << int(Fault::IoError) << ".compact";
    QTest::newRow("data file cannot be read") << int(Op::Read) << int(Fault::IoError) << ".box";
    // Aimed at .box because a rename is matched by its target, not by the compaction file it
    // moves.
    QTest::newRow("rename fails") << int(Op::Rename) << int(Fault::IoError) << ".box";
}

void BoxCompactionTest::failedCompactionChangesNothing() {
    QFETCH(int, op);
    QFETCH(int, fault);
    QFETCH(QString, file);
    QTemporaryDir dir;
    QFile::copy(m_filled.filePath("c.box"), dir.filePath("c.box"));
    // Taken before the box is opened, so neither opening it nor the failed compaction may change a
    // byte.
    const QByteArray bytes = readBytes(dir.filePath("c.box"));
    const auto fs = FaultFileSystem::over(dir.path());
    {
        BoxStore store(dir.path(), {1h, fs});
        Box& box = store.open("c");
        // Set after opening, so that reads made while opening the box do not use up the rule.
        fs->failOn(Op(op), Fault(fault), 1, file);
        QVERIFY_THROWS_EXCEPTION(BoxError, box.compact());
        QCOMPARE(readBytes(dir.filePath("c.box")), bytes);
        QVERIFY(!QFile::exists(dir.filePath("c.compact")));
        QCOMPARE(contents(box), m_filledContents);
        QCOMPARE(box.stats().deadFrames, 55);
        // The box must still take writes after the failure. The reopen below finds this one key on
        // top of the old contents.
        box.put("after", 1);
    }
    BoxStore store(dir.path());
    QCOMPARE(contents(store.open("c")).size(), m_filledContents.size() + 1);
}

QTEST_GUILESS_MAIN(BoxCompactionTest)
#include "tst_box_compaction.moc"
