// mirelo-box: it dumps a box file written by hand from the frame layout exactly, writes exactly
// the frames of that layout, reports damage without changing anything, and refuses bad input.
#include "box_test_support.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The result of one run of the tool. An exit code of -1 marks a process that crashed, which no
// expected code in these tests equals.
struct Run {
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs the built program as a separate process and waits for it, so each call opens the box files
// afresh and has released them before the test reads or changes them.
Run tool(const QStringList& arguments) {
    QProcess process;
    process.start(QStringLiteral(MIRELO_BOX_TOOL), arguments);
    process.waitForFinished(10000);
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

// Decodes the annotated hex fixture into the bytes of a box file. The dump, verify and stats tests
// share it, so their expected counts and offsets change with the fixture.
QByteArray handmadeBox() {
    return bytesFromHex(readBytes(QStringLiteral(BOX_FIXTURES "/handmade.hex")));
}

} // namespace

// Each test works in its own temporary directory and reaches the box only through the tool's
// command line and the raw file.
class BoxToolTest : public QObject {
    Q_OBJECT

private slots:
    void dumpsAHandWrittenBoxExactly();
    void writesTheFramesOfTheLayout_data();
    void writesTheFramesOfTheLayout();
    void refusesBadCommandLines_data();
    void refusesBadCommandLines();
    void verifyReportsWithoutChanging_data();
    void verifyReportsWithoutChanging();
    void statsAndCompact();
};

// The fixture was not produced by the tool, so a mistake made alike in writing and reading cannot
// cancel itself out here.
void BoxToolTest::dumpsAHandWrittenBoxExactly() {
    QTemporaryDir dir;
    writeBytes(dir.filePath("handmade.box"), handmadeBox());
    const Run run = tool({"dump", dir.path(), "handmade"});
    QCOMPARE(run.err, QString());
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out,
             QString::fromUtf8(readBytes(QStringLiteral(BOX_FIXTURES "/handmade.dump.jsonl"))));
}

// A frame is its length, a key, a tagged value and a checksum, with numbers in little-endian
// order. The length counts the whole frame, itself and the checksum included.
void BoxToolTest::writesTheFramesOfTheLayout_data() {
    QTest::addColumn<QStringList>("commands"); // each: command and arguments after <dir> <box>
    QTest::addColumn<QByteArray>("file");      // the whole data file afterwards, hex
    // Joins the arguments with tabs, because the test splits them at tabs again; a value may
    // therefore contain spaces.
    const auto put = [](QStringList args) { return QStringList{"put " + args.join('\t')}; };
    // Length 0x16 is 22: 4 for the length, 1 for the key kind, 4 for the key, 1 for the tag, 8 for
    // the number as a double, 4 for the checksum.
    QTest::newRow("integer key, integer")
        << put({"7", "1"}) << QByteArray("16000000 00 07000000 01 000000000000f03f 4bf1168f");
    // A text key has kind 01 and a one-byte length, here 2. The text value has a four-byte length
    // that counts UTF-8 bytes, so the two characters of "hé" give 3.
    QTest::newRow("text key, text")
        << put({"ab", R"("hé")"}) << QByteArray("14000000 01 02 6162 04 03000000 68c3a9 b01b6fed");
    // Without the option, 7 becomes an integer key, as in the first row; with it, the key is the
    // single byte 37.
    QTest::newRow("digits forced to a text key")
        << put({"7", R"("x")", "--text-key"})
        << QByteArray("11000000 01 01 37 04 01000000 78 7424df28");
    QTest::newRow("largest integer key, empty list")
        << put({"4294967295", "[]"}) << QByteArray("12000000 00 ffffffff 0a 00000000 f6722105");
    // Under tag 9 the elements carry only their length and bytes; the mixed list below, under tag
    // 10, gives each element its own tag.
    QTest::newRow("list of texts: tag 9")
        << put({"0", R"(["x"])"})
        << QByteArray("17000000 00 00000000 09 01000000 01000000 78 1996a40b");
    QTest::newRow("mixed list: tag 10")
        << put({"0", R"([1,"x"])"})
        << QByteArray("21000000 00 00000000 0a 02000000 01 000000000000f03f 04 01000000 78"
                      " 372e867d");
    // The count comes first, then each key and value with its own tag: 04 for the text "k", 03 for
    // true.
    QTest::newRow("map") << put({"0", R"({"k":true})"})
                         << QByteArray("1a000000 00 00000000 0b 01000000 04 01000000 6b 03 01"
                                       " 37a534d0");
    QTest::newRow("null") << put({"0", "null"}) << QByteArray("0e000000 00 00000000 00 c55843fd");
    // The sign must survive: it is the 80 in the last byte of the double. The tag is 02 here,
    // while the integer 1 above has tag 01.
    QTest::newRow("negative zero")
        << put({"0", "-0.0"}) << QByteArray("16000000 00 00000000 02 0000000000000080 76848a84");
    // The file only grows: the put frame stays and a second frame follows. That one has a key but
    // no tag or value, which makes it 13 bytes long.
    QTest::newRow("put, then delete: a deletion frame")
        << QStringList{"put 7\t1", "delete 7"}
        << QByteArray("16000000 00 07000000 01 000000000000f03f 4bf1168f"
                      " 0d000000 00 07000000 40cb918a");
    QTest::newRow("deleting an absent key writes nothing")
        << QStringList{"put hi\tfalse", "delete 7"}
        << QByteArray("0e000000 01 02 6869 03 00 80a466de");
}

// Runs the commands one after another as separate processes on the same box, so a later command
// has to read what an earlier one left on disk.
void BoxToolTest::writesTheFramesOfTheLayout() {
    QFETCH(QStringList, commands);
    QFETCH(QByteArray, file);
    QTemporaryDir dir;
    for (const QString& command : commands) {
        const QString verb = command.section(' ', 0, 0);
        QStringList args{verb, dir.path(), "b"};
        // Only the first space separates the verb; the rest is split at tabs. "put 7\t1" becomes
        // put, directory, b, 7, 1.
        args += command.section(' ', 1).split('\t');
        const Run run = tool(args);
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    }
    QCOMPARE(readBytes(dir.filePath("b.box")).toHex(' '), bytesFromHex(file).toHex(' '));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"b.box"}); // no lock left
}

void BoxToolTest::refusesBadCommandLines_data() {
    QTest::addColumn<QStringList>("arguments"); // <dir> is put in for "@"
    QTest::addColumn<QString>("message");
    // This is 2 to the power of 32, one above the largest integer key, which the frame test above
    // accepts.
    QTest::newRow("integer key too large")
        << QStringList{"put", "@", "b", "4294967296", "1"} << "out of range 0..4294967295";
    // One byte over the limit; a text key's length is stored in a single byte.
    QTest::newRow("text key too long")
        << QStringList{"put", "@", "b", QString(256, 'k'), "1"} << "at most 255 UTF-8 bytes";
    QTest::newRow("value not JSON")
        << QStringList{"put", "@", "b", "k", "{bad"} << "not valid JSON";
    QTest::newRow("unknown command") << QStringList{"frobnicate", "@", "b"} << "Usage:";
    QTest::newRow("missing box") << QStringList{"dump", "@"} << "Usage:";
    QTest::newRow("box name with a slash")
        << QStringList{"dump", "@", "a/b"} << "cannot be the name of a box";
}

void BoxToolTest::refusesBadCommandLines() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    QTemporaryDir dir;
    // The pattern matches only an argument that is "@" as a whole. The directory is put in here
    // because it does not exist yet when the rows are built.
    arguments.replaceInStrings(QRegularExpression("^@$"), dir.path());
    const Run run = tool(arguments);
    QVERIFY(run.exitCode != 0);
    QVERIFY2(run.err.contains(message), qPrintable(run.err));
    // A refused command must not leave an empty box file behind.
    QVERIFY(!QFile::exists(dir.filePath("b.box")));
}

void BoxToolTest::verifyReportsWithoutChanging_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("report");
    const QByteArray box = handmadeBox();
    // The 18 frames are 15 live ones, 2 dead ones and 1 deletion frame, which is in neither of the
    // other counts.
    QTest::newRow("whole") << box << 0 << "frames: 18, live keys: 15, dead frames: 2\nno bad frame";
    // The fixture is 509 bytes long, so the added bytes start at offset 509, and two bytes are too
    // few for a length field.
    QTest::newRow("torn tail") << box + QByteArray::fromHex("0102") << 1
                               << "first bad frame: byte 509: fewer than 4 bytes left";
    QByteArray flipped = box;
    // Offset 100 lies inside the frame that begins at byte 87. The report names the start of the
    // bad frame, not the damaged byte.
    flipped[100] = char(flipped[100] ^ 0x10);
    QTest::newRow("flipped bit") << flipped << 1
                                 << "first bad frame: byte 87: checksum does not match";
    QTest::newRow("unknown tag with a valid checksum")
        << box + bytesFromHex("0e000000 00 02000000 0c 8e47358e") << 1
        << "first bad frame: byte 509: valid checksum, but tag 12 is not a value tag";
}

void BoxToolTest::verifyReportsWithoutChanging() {
    QFETCH(QByteArray, bytes);
    QFETCH(int, exitCode);
    QFETCH(QString, report);
    QTemporaryDir dir;
    writeBytes(dir.filePath("v.box"), bytes);
    const Run run = tool({"verify", dir.path(), "v"});
    QCOMPARE(run.exitCode, exitCode);
    QVERIFY2(run.out.contains(report), qPrintable(run.out + run.err));
    // The bytes must be the same even for a damaged box: verify neither cuts the tail nor sets the
    // file aside, and the listing below shows that it leaves no other file.
    QCOMPARE(readBytes(dir.filePath("v.box")), bytes);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"v.box"});
}

void BoxToolTest::statsAndCompact() {
    QTemporaryDir dir;
    writeBytes(dir.filePath("s.box"), handmadeBox());
    // Kept from before compaction, to be compared with the dump afterwards: the entries must read
    // the same although the file shrinks by 83 bytes, from 509 to 426.
    const QString dump = tool({"dump", dir.path(), "s"}).out;
    QCOMPARE(tool({"stats", dir.path(), "s"}).out,
             QStringLiteral("live keys: 15\ndead frames: 2\nfile size: 509 bytes\n"));
    QCOMPARE(tool({"compact", dir.path(), "s"}).exitCode, 0);
    // The two dead frames and the deletion frame are gone; live frames are copied unchanged.
    QCOMPARE(tool({"stats", dir.path(), "s"}).out,
             QStringLiteral("live keys: 15\ndead frames: 0\nfile size: 426 bytes\n"));
    QCOMPARE(tool({"dump", dir.path(), "s"}).out, dump);
}

// No GUI is needed, as the tests only start processes and read files.
QTEST_GUILESS_MAIN(BoxToolTest)
#include "tst_box_tool.moc"
