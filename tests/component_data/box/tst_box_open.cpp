// Opening a box: a damaged or torn tail is cut (and kept in a side file; never cut when it
// cannot be kept), frames with a valid checksum but impossible content refuse the box, an
// interrupted compaction or batch is recovered.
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

namespace {

// 15 bytes long, so a frame appended to it starts at byte 15, the offset the refusal tests look
// for.
const QByteArray validFrame = "0f000000 0001000000 0301 daf5096f"; // key 1 -> true

// Without this option an unreadable box makes open() throw; with it the box file is set aside and
// an empty box opens.
BoxStore::Options settingAside() {
    BoxStore::Options options;
    options.setAsideUnreadable = true;
    return options;
}

// Gives bare names, so callers join them with the directory before reading.
QStringList tornFiles(const QString& dir, const QString& box) {
    return QDir(dir).entryList({box + ".torn-*.bin"}, QDir::Files);
}

} // namespace

// The tests put a damaged or interrupted box into a directory of its own, open it through a
// BoxStore and check what survives: the keys, the bytes left in the box file and the side files
// beside it. initTestCase() builds one intact sample first; the damage tests copy and spoil it,
// with m_ends telling where each frame starts and stops. The refusal and compaction tests use
// hand-made frames instead.
class BoxOpenTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void tornTailIsCutAndKept_data();
    void tornTailIsCutAndKept();
    void unsavedTailIsNeverCut_data();
    void unsavedTailIsNeverCut();
    void flippedBitEndsReadingAtItsFrame_data();
    void flippedBitEndsReadingAtItsFrame();
    void impossibleFrameRefusesTheBox_data();
    void impossibleFrameRefusesTheBox();
    void unreadableBoxIsSetAside_data();
    void unreadableBoxIsSetAside();
    void interruptedCompactionIsRecovered_data();
    void interruptedCompactionIsRecovered();
    void interruptedWriteIsDroppedWhole_data();
    void interruptedWriteIsDroppedWhole();

private:
    // A box of four frames (keys 1, 2, "three", "four") and where each frame ends.
    QByteArray m_sample;
    // m_ends[i] is the first byte after frame i, so frame i + 1 starts there.
    QList<qint64> m_ends;
};

// Qt Test runs this before the data functions, one of which already needs m_ends for its rows.
void BoxOpenTest::initTestCase() {
    QTemporaryDir dir;
    {
        BoxStore store(dir.path());
        Box& box = store.open("sample");
        box.put(1u, "first");
        // put() is not waited for; the mark relies on fileSize counting the new frame at once, and
        // the check at the end holds the last mark against the real file.
        m_ends << qint64(box.stats().fileSize);
        box.put(2u, BoxValue::parse(R"({"second":[1,2,3]})"));
        m_ends << qint64(box.stats().fileSize);
        box.put("three", 3.5);
        m_ends << qint64(box.stats().fileSize);
        box.put("four", BoxValue::parse(R"({"text":"a longer value to cut","n":null})"));
        m_ends << qint64(box.stats().fileSize);
    }
    // Read after the scope above has closed the store, so the file is complete.
    m_sample = readBytes(dir.filePath("sample.box"));
    QCOMPARE(m_sample.size(), m_ends.last());
}

void BoxOpenTest::tornTailIsCutAndKept_data() {
    QTest::addColumn<qint64>("length"); // of the file left
    // Cuts at each byte of the third and fourth frames, with both ends included: at m_ends[1],
    // m_ends[2] and m_ends[3] nothing is torn.
    for (qint64 length = m_ends[1]; length <= m_ends[3]; ++length)
        QTest::addRow("%lld bytes", length) << length;
}

void BoxOpenTest::tornTailIsCutAndKept() {
    QFETCH(qint64, length);
    QTemporaryDir dir;
    writeBytes(dir.filePath("torn.box"), m_sample.left(length));
    // The last frame end that fits decides what stays: with length = m_ends[2] + 1, kept is
    // m_ends[2], frames is 3 and one byte goes to the side file.
    qint64 kept = 0;
    int frames = 0;
    for (const qint64 end : m_ends)
        if (end <= length) {
            kept = end;
            ++frames;
        }
    // An expected message that does not come fails the test, so it is announced only for lengths
    // that leave a torn tail.
    if (kept < length)
        QTest::ignoreMessage(
            QtWarningMsg,
            QRegularExpression(
                QStringLiteral("box \"torn\" was cut from byte %1 to its end \\(%2 bytes\\).*"
                               "kept in .*torn\\.torn-.*\\.bin")
                    .arg(kept)
                    .arg(length - kept)));
    {
        BoxStore store(dir.path());
        Box& box = store.open("torn");
        QCOMPARE(box.size(), frames);
        QCOMPARE(QFileInfo(dir.filePath("torn.box")).size(), kept);
        const QStringList torn = tornFiles(dir.path(), "torn");
        QCOMPARE(torn.size(), kept < length ? 1 : 0);
        if (kept < length)
            QCOMPARE(readBytes(dir.filePath(torn[0])), m_sample.mid(kept, length - kept));
        box.put("after", true);
    }
    BoxStore store(dir.path());
    Box& box = store.open("torn");
    QCOMPARE(box.size(), frames + 1);
    QCOMPARE(box.get("after"), BoxValue(true));
    QCOMPARE(box.get(2u, 0), frames >= 2 ? BoxValue::parse(R"({"second":[1,2,3]})") : BoxValue(0));
    // Opening a second time must not cut again: the number of side files stays the same.
    QCOMPARE(tornFiles(dir.path(), "torn").size(), kept < length ? 1 : 0);
}

void BoxOpenTest::unsavedTailIsNeverCut_data() {
    using Op = FaultFileSystem::Op;
    using Fault = FaultFileSystem::Fault;
    QTest::addColumn<int>("op"); // FaultFileSystem::Op on the side file
    QTest::addColumn<int>("fault");
    QTest::addColumn<QString>("suffix");
    QTest::newRow("no room to create it") << int(Op::Create) << int(Fault::NoSpace) << ".bin";
    QTest::newRow("disk full writing it") << int(Op::Write) << int(Fault::NoSpace) << ".bin";
    QTest::newRow("half written, as under a file-size limit")
        << int(Op::Write) << int(Fault::ShortWrite) << ".bin";
    QTest::newRow("I/O error syncing it") << int(Op::Sync) << int(Fault::IoError) << ".bin";
    QTest::newRow("its name cannot be made durable")
        << int(Op::SyncDirectory) << int(Fault::IoError) << "";
}

// The third of four frames is damaged and the fourth intact. When the bytes from the damaged
// frame on cannot be kept whole in a side file, the box does not open and its file stays as
// it was; once they can be kept, the next opening cuts and keeps them.
void BoxOpenTest::unsavedTailIsNeverCut() {
    QFETCH(int, op);
    QFETCH(int, fault);
    QFETCH(QString, suffix);
    QByteArray bytes = m_sample;
    // Flipping one bit is sure to change the byte, so the stored checksum no longer fits while the
    // frame's length stays right.
    bytes[m_ends[2] - 1] = char(bytes[m_ends[2] - 1] ^ 1); // the third frame's checksum
    QTemporaryDir dir;
    writeBytes(dir.filePath("damaged.box"), bytes);
    {
        const auto fs = FaultFileSystem::over(dir.path());
        fs->failOn(FaultFileSystem::Op(op), FaultFileSystem::Fault(fault), 1, suffix);
        BoxStore store(dir.path(), {std::chrono::milliseconds(100), fs});
        // Cutting would lose the intact fourth frame, so a side file that fails at some step stops
        // the opening.
        try {
            store.open("damaged");
            QFAIL("opened");
        } catch (const BoxError& error) {
            // The damaged content is no reason to refuse; the failed side file is, hence Io and
            // not Unreadable.
            QCOMPARE(error.kind, BoxError::Kind::Io);
            QVERIFY2(error.text().contains("box \"damaged\" cannot be opened") &&
                         error.text().contains("left as it is"),
                     qPrintable(error.text()));
        }
    }
    QCOMPARE(readBytes(dir.filePath("damaged.box")), bytes);
    // A side file begun before the fault must be gone again.
    QVERIFY(tornFiles(dir.path(), "damaged").isEmpty());

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("box \"damaged\" was cut from byte"));
    BoxStore store(dir.path());
    // Key "four" is intact but lies behind the damage, so it moves to the side file with the third
    // frame.
    QCOMPARE(store.open("damaged").keys(), (std::vector<BoxKey>{1u, 2u}));
    const QStringList torn = tornFiles(dir.path(), "damaged");
    QCOMPARE(torn.size(), 1);
    QCOMPARE(readBytes(dir.filePath(torn[0])), bytes.mid(m_ends[1]));
}

void BoxOpenTest::flippedBitEndsReadingAtItsFrame_data() {
    // Bits in the second of four frames (key 2 -> {"second": [1,2,3]}): length (0..3), key kind
    // (4), key (5..8), value tag (9), value, checksum (last 4).
    QTest::addColumn<int>("byte"); // from the frame's start; negative counts from its end
    QTest::addColumn<int>("bit");
    QTest::newRow("length, lowest bit") << 0 << 0;
    // Bit 6 of the highest length byte adds 2^30, far more than the file holds.
    QTest::newRow("length claiming gigabytes") << 3 << 6;
    QTest::newRow("length below 8") << 0 << 5;
    QTest::newRow("key kind becomes 2") << 4 << 1;
    // Key 2 becomes 3, which would be a valid key; the checksum is what gives it away.
    QTest::newRow("integer key") << 5 << 0;
    // 11 is binary 1011; without bit 1 it is 1001, which is 9.
    QTest::newRow("value tag 11 becomes 9") << 9 << 1;
    QTest::newRow("value tag becomes unknown") << 9 << 6;
    QTest::newRow("value content") << 15 << 3;
    QTest::newRow("checksum, lowest bit") << -4 << 0;
    QTest::newRow("checksum, highest bit") << -1 << 7;
}

void BoxOpenTest::flippedBitEndsReadingAtItsFrame() {
    QFETCH(int, byte);
    QFETCH(int, bit);
    const qint64 start = m_ends[0];
    // For example, -4 gives the first checksum byte of the second frame and -1 its last.
    const qint64 at = byte >= 0 ? start + byte : m_ends[1] + byte;
    QByteArray bytes = m_sample;
    bytes[at] = char(bytes[at] ^ (1 << bit));
    QTemporaryDir dir;
    writeBytes(dir.filePath("flipped.box"), bytes);
    // The space after %1 keeps a longer number with the same first digits from matching.
    QTest::ignoreMessage(
        QtWarningMsg,
        QRegularExpression(QStringLiteral("box \"flipped\" was cut from byte %1 ").arg(start)));
    BoxStore store(dir.path());
    Box& box = store.open("flipped");
    // The later frames are whole, but reading stops at the damaged one.
    QCOMPARE(box.keys(), std::vector<BoxKey>{1u});
    QCOMPARE(QFileInfo(dir.filePath("flipped.box")).size(), start);
    const QStringList torn = tornFiles(dir.path(), "flipped");
    QCOMPARE(torn.size(), 1);
    // The side file starts with the damaged frame and holds the later whole ones too.
    QCOMPARE(readBytes(dir.filePath(torn[0])), bytes.mid(start));
}

// The checksum fits, so these frames do not pass for torn writes: the box is refused, not cut.
void BoxOpenTest::impossibleFrameRefusesTheBox_data() {
    QTest::addColumn<QByteArray>("frame"); // hex, after one valid frame; the checksum is right
    QTest::newRow("key kind 2") << QByteArray("0f000000 02 02000000 0301 5d96027e");
    QTest::newRow("tag 12") << QByteArray("0e000000 00 02000000 0c 8e47358e");
    QTest::newRow("tag 19") << QByteArray("0e000000 00 02000000 13 7b4a3d03");
    QTest::newRow("text longer than its frame")
        << QByteArray("13000000 00 02000000 04 ff000000 61 b8f279ed");
    QTest::newRow("no key") << QByteArray("08000000 f3f7f0e4");
    QTest::newRow("text key longer than its frame") << QByteArray("0c000000 01 05 6162 3a35a053");
}

void BoxOpenTest::impossibleFrameRefusesTheBox() {
    QFETCH(QByteArray, frame);
    QTemporaryDir dir;
    const QByteArray bytes = bytesFromHex(validFrame + frame);
    writeBytes(dir.filePath("bad.box"), bytes);
    for (int attempt = 0; attempt < 2; ++attempt) { // the lock is let go after a failure
        BoxStore store(dir.path());
        try {
            // Opened as "Bad" while the file and the message say "bad": the name's case is folded.
            store.open("Bad");
            QFAIL("opened");
        } catch (const BoxError& error) {
            QCOMPARE(error.kind, BoxError::Kind::Unreadable);
            QVERIFY2(error.text().contains("box \"bad\"") && error.text().contains("byte 15"),
                     qPrintable(error.text()));
        }
    }
    QCOMPARE(readBytes(dir.filePath("bad.box")), bytes);
    QVERIFY(tornFiles(dir.path(), "bad").isEmpty());
}

void BoxOpenTest::unreadableBoxIsSetAside_data() {
    // The same frames as for the refusal, so both answers to them are tested on equal input.
    impossibleFrameRefusesTheBox_data();
}

// The program's store sets such a box aside whole and starts a fresh one; the kept file is a box
// the tools can look into.
void BoxOpenTest::unreadableBoxIsSetAside() {
    QFETCH(QByteArray, frame);
    QTemporaryDir dir;
    const QByteArray bytes = bytesFromHex(validFrame + frame);
    writeBytes(dir.filePath("bad.box"), bytes);
    {
        BoxStore store(dir.path(), settingAside());
        Box& box = store.open("Bad");
        QVERIFY(box.isEmpty());
        box.put(1u, "fresh");
        const std::vector<SetAsideBox> aside = store.takeSetAside();
        QCOMPARE(aside.size(), std::size_t(1));
        QCOMPARE(aside[0].name, QStringLiteral("bad"));
        QVERIFY2(aside[0].reason.contains("byte 15"), qPrintable(aside[0].reason));
        QCOMPARE(readBytes(aside[0].file), bytes);
        // The first call took the list, so a second one gets nothing.
        QVERIFY(store.takeSetAside().empty());
        // BoxFiles is given the name without ".box"; completeBaseName() cuts off the last suffix
        // and no more.
        const BoxVerifyReport report = verifyBox(
            *systemFileSystem(), BoxFiles{dir.path(), QFileInfo(aside[0].file).completeBaseName()});
        QVERIFY(report.outcome.unreadable);
        QCOMPARE(report.outcome.unreadableOffset, std::uint64_t(15));
    }
    BoxStore again(dir.path(), settingAside());
    QCOMPARE(again.open("bad").get(1u), BoxValue("fresh"));
    QVERIFY(again.takeSetAside().empty());
    QCOMPARE(QDir(dir.path()).entryList({"bad.unreadable-*.box"}, QDir::Files).size(), 1);
}

void BoxOpenTest::interruptedCompactionIsRecovered_data() {
    QTest::addColumn<bool>("dataFile");
    QTest::addColumn<bool>("compactionFile");
    QTest::addColumn<QString>("value"); // of key 1 once opened; empty for none
    // The value tells which file was used: with both there, the data file wins.
    QTest::newRow("left-over compaction file is removed") << true << true << "data";
    QTest::newRow("compaction file alone becomes the data file") << false << true << "compacted";
    QTest::newRow("neither: an empty box") << false << false << "";
}

void BoxOpenTest::interruptedCompactionIsRecovered() {
    QFETCH(bool, dataFile);
    QFETCH(bool, compactionFile);
    QFETCH(QString, value);
    QTemporaryDir dir;
    // Frames "key 1 -> "data"" and "key 1 -> "compacted"".
    if (dataFile)
        writeBytes(dir.filePath("b.box"),
                   bytesFromHex("16000000 0001000000 0404000000 64617461 dc8543cf"));
    // Both files hold a whole frame, so it is their presence and not damage that decides.
    if (compactionFile)
        writeBytes(dir.filePath("b.compact"),
                   bytesFromHex("1b000000 0001000000 0409000000 636f6d706163746564 ac38ef75"));
    {
        BoxStore store(dir.path());
        Box& box = store.open("b");
        QCOMPARE(box.get(1u), value.isEmpty() ? BoxValue() : BoxValue(value.toStdString()));
        // Gone whether it was removed or became the data file.
        QVERIFY(!QFile::exists(dir.filePath("b.compact")));
        QVERIFY(QFile::exists(dir.filePath("b.box")));
        QVERIFY(QFile::exists(dir.filePath("b.lock")));
    }
    // The lock file lasts as long as the store that opened the box.
    QVERIFY(!QFile::exists(dir.filePath("b.lock")));
}

void BoxOpenTest::interruptedWriteIsDroppedWhole_data() {
    QTest::addColumn<int>("frames");
    QTest::addColumn<bool>("crash"); // else: the write fails and so does every cut
    QTest::newRow("one frame, crash in its write") << 1 << true;
    QTest::newRow("three frames, crash after two whole frames") << 3 << true;
    QTest::newRow("three frames, write fails and the file cannot be cut") << 3 << false;
}

void BoxOpenTest::interruptedWriteIsDroppedWhole() {
    QFETCH(int, frames);
    QFETCH(bool, crash);
    QTemporaryDir dir;
    {
        BoxStore store(dir.path());
        store.open("batch").put("before", 1);
    }
    // Read once the store is closed: the state to which the last opening must return.
    const QByteArray before = readBytes(dir.filePath("batch.box"));
    {
        const auto fs = FaultFileSystem::over(dir.path());
        BoxStore store(dir.path(), {std::chrono::milliseconds(100), fs});
        Box& box = store.open("batch");
        // The first frames are small and the last large, so half the batch holds whole frames.
        std::vector<std::pair<BoxKey, BoxValue>> batch;
        // For frames = 3 this adds keys 1 and 2; for frames = 1 the batch is "large" alone.
        for (int i = 1; i < frames; ++i)
            batch.emplace_back(BoxKey(i), i);
        batch.emplace_back("large", std::string(400, 'x'));
        if (crash) {
            fs->failOn(FaultFileSystem::Op::Write, FaultFileSystem::Fault::CrashMidWrite, 1,
                       ".box");
        } else {
            fs->failOn(FaultFileSystem::Op::Write, FaultFileSystem::Fault::ShortWrite, 1, ".box");
            // Both the first and the second attempt to cut fail, so the partial batch stays in the
            // file.
            for (int i = 1; i <= 2; ++i)
                fs->failOn(FaultFileSystem::Op::Truncate, FaultFileSystem::Fault::IoError, i,
                           ".box");
        }
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("writing of box \"batch\" failed"));
        QVERIFY_THROWS_EXCEPTION(std::exception, box.putAll(std::move(batch)).waitForAccepted());
        // Memory has dropped the whole batch, though part of it is still in the file.
        QCOMPARE(box.keys(), std::vector<BoxKey>{"before"});
        QVERIFY(readBytes(dir.filePath("batch.box")).size() > before.size());
        // Announced before the scope ends, since closing the store there logs it.
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("closing box \"batch\" failed"));
    }
    // The cut is at the start of the batch, not at its first broken frame: with three frames, two
    // whole ones go as well.
    QTest::ignoreMessage(
        QtWarningMsg,
        QRegularExpression(
            QStringLiteral("box \"batch\" was cut from byte %1 ").arg(before.size())));
    BoxStore store(dir.path());
    QCOMPARE(store.open("batch").keys(), std::vector<BoxKey>{"before"});
    QCOMPARE(readBytes(dir.filePath("batch.box")), before);
}

QTEST_GUILESS_MAIN(BoxOpenTest)
#include "tst_box_open.moc"
