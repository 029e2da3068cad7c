// Values and keys: what a box gives back after a reopen, how the rarer stored tags read, which
// stored values make a box unreadable, key order and key limits.
#include "box_test_support.h"
#include "component_data/box/box_error.h"
#include "component_data/box/box_store.h"
#include "component_data/box/box_value_codec.h"

#include <QTemporaryDir>
#include <QtTest>
#include <cmath>
#include <limits>

class BoxCodecTest : public QObject {
    Q_OBJECT

private slots:
    void valuesSurviveAReopen_data();
    void valuesSurviveAReopen();
    void rareTagsReadAsJson_data();
    void rareTagsReadAsJson();
    void unreadableValues_data();
    void unreadableValues();
    void unstorableValuesAreRefused_data();
    void unstorableValuesAreRefused();
    void keysSortByCodeUnits_data();
    void keysSortByCodeUnits();
    void keyLimits_data();
    void keyLimits();
};

// The two columns differ only for integers that a double cannot hold exactly.
void BoxCodecTest::valuesSurviveAReopen_data() {
    QTest::addColumn<BoxValue>("written");
    QTest::addColumn<BoxValue>("read");
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const auto same = [](const char* name, const BoxValue& v) { QTest::newRow(name) << v << v; };

    same("null", nullptr);
    same("true", true);
    same("false", false);
    same("zero", 0);
    same("negative", -42);
    same("2^53", std::int64_t(1) << 53);
    // 9007199254740993 lies midway between the doubles ending in 992 and 994, and the tie goes to
    // the even one, 992.
    QTest::newRow("2^53 + 1 rounds")
        << BoxValue((std::int64_t(1) << 53) + 1) << BoxValue(std::int64_t(1) << 53);
    QTest::newRow("-(2^53 + 1) rounds")
        << BoxValue(-(std::int64_t(1) << 53) - 1) << BoxValue(-(std::int64_t(1) << 53));
    // 2^63 - 1 has no exact double; the nearest is 2^63. That is one too large for int64, so the
    // expected value is unsigned.
    QTest::newRow("int64 max becomes 2^63")
        << BoxValue(std::numeric_limits<std::int64_t>::max()) << BoxValue(std::uint64_t(1) << 63);
    // The nearest double is 2^64, which no 64-bit integer holds, so the expected value is a
    // decimal.
    QTest::newRow("uint64 max is beyond 64 bits as a double")
        << BoxValue(std::numeric_limits<std::uint64_t>::max()) << BoxValue(18446744073709551616.0);
    same("decimal", 0.1);
    same("whole decimal stays decimal", 2.0);
    // Neither this row nor the next could be checked with ==, as -0.0 equals 0.0 and NaN differs
    // from itself. Hence identical() in the test.
    same("-0.0 keeps its sign", -0.0);
    same("NaN", nan);
    same("+infinity", inf);
    same("-infinity", -inf);
    same("smallest subnormal", std::numeric_limits<double>::denorm_min());
    same("empty text", "");
    same("non-ASCII text", "héllo wörld — 中文");
    same("astral text", "emoji 😀 and 𝄞");
    // The length is given because a plain literal would end at the NUL, after one character.
    same("text with NUL", std::string("a\0b", 3));
    same("empty list", BoxValue::array());
    same("list of texts", BoxValue::array({"a", "", "é"}));
    same("mixed list", BoxValue::array({1, "x", nullptr, 2.5, true}));
    same("nested empty lists", BoxValue::parse("[[[]],[]]"));
    same("empty map", BoxValue::object());
    // The keys are in no sorted order, so a map that sorts them on the way would show.
    same("map keeps key order", BoxValue::parse(R"({"b":1,"a":2,"":3,"ключ":4})"));
    same("nested maps and lists",
         BoxValue::parse(R"({"x":{"y":[{"z":null},[1,[2,{"w":[]}]]]},"t":["a","b"]})"));
}

void BoxCodecTest::valuesSurviveAReopen() {
    QFETCH(BoxValue, written);
    QFETCH(BoxValue, read);
    QTemporaryDir dir;
    {
        BoxStore store(dir.path());
        store.open("values").put(1u, written);
        // The value in memory must still be the one written: 2^53 + 1 is exact here and rounded
        // only after the reopen.
        QVERIFY2(identical(*store.open("values").find(1u), written), "changed in memory");
    }
    // The first store is gone by now, so this value has to come from the file.
    BoxStore store(dir.path());
    const BoxValue* back = store.open("values").find(1u);
    QVERIFY(back);
    QVERIFY2(identical(*back, read), qPrintable(jsonText(*back) + " != " + jsonText(read)));
}

void BoxCodecTest::rareTagsReadAsJson_data() {
    QTest::addColumn<QByteArray>("stored"); // one tagged value, hex
    QTest::addColumn<QString>("json");
    QTest::newRow("byte list") << QByteArray("05 03000000 01 02 ff") << "[1,2,255]";
    QTest::newRow("integer list") << QByteArray("06 02000000 000000000000f03f 00000000000000c0")
                                  << "[1,-2]";
    // Elements lose their fraction just as single integers do in the rows further down.
    QTest::newRow("integer list truncates") << QByteArray("06 01000000 3333333333330740") << "[2]";
    QTest::newRow("decimal list") << QByteArray("07 01000000 000000000000e03f") << "[0.5]";
    QTest::newRow("boolean list, any non-zero is true")
        << QByteArray("08 03000000 01 00 02") << "[true,false,true]";
    QTest::newRow("empty text list") << QByteArray("09 00000000") << "[]";
    QTest::newRow("boolean byte 7 is true") << QByteArray("03 07") << "true";
    // Together with the next row this fixes the direction: -3.99 gives -3, towards zero, where
    // rounding down would give -4.
    QTest::newRow("integer 3.99 truncates") << QByteArray("01 ec51b81e85eb0f40") << "3";
    QTest::newRow("integer -3.99 truncates") << QByteArray("01 ec51b81e85eb0fc0") << "-3";
    // Converting such a number to a 64-bit integer would be undefined in C++, so it has to be kept
    // as a double.
    QTest::newRow("integer beyond 64 bits stays a number")
        << QByteArray("01 9c7500883ce4377e") << "1e+300";
    QTest::newRow("date without zone")
        << QByteArray("10 00b08756febc7842") << R"("2023-11-14T22:13:20.123Z")";
    QTest::newRow("date in UTC") << QByteArray("12 00b08756febc7842 01")
                                 << R"("2023-11-14T22:13:20.123Z")";
    // Only the last byte differs from the row above, and the expected text is the same: the flag
    // must not shift the time.
    QTest::newRow("local date is the same instant")
        << QByteArray("12 00b08756febc7842 00") << R"("2023-11-14T22:13:20.123Z")";
    // One millisecond before the start of 1970, so the split into seconds and milliseconds must
    // cope with a negative count.
    QTest::newRow("date before 1970")
        << QByteArray("10 000000000000f0bf") << R"("1969-12-31T23:59:59.999Z")";
    // This row and the next are the ends of JavaScript's date range, 100,000,000 days either side
    // of 1970. Years beyond four digits take a sign and six digits.
    QTest::newRow("latest date") << QByteArray("10 0000dcc208b23e43")
                                 << R"("+275760-09-13T00:00:00.000Z")";
    QTest::newRow("earliest date")
        << QByteArray("10 0000dcc208b23ec3") << R"("-271821-04-20T00:00:00.000Z")";
    QTest::newRow("small big integer") << QByteArray("11 03 2d3432") << "-42";
    QTest::newRow("uint64 max big integer")
        << QByteArray("11 14 3138343436373434303733373039353531363135") << "18446744073709551615";
    // At 23 digits it exceeds 64 bits. Text keeps all the digits, where a double would lose some.
    QTest::newRow("huge big integer stays text")
        << QByteArray("11 17 3132333435363738393031323334353637383930313233")
        << R"("12345678901234567890123")";
    // JSON keys must be text, so the others are expected as their own JSON form: 1 as "1" and a
    // list holding false as "[false]".
    QTest::newRow("map with non-text keys")
        << QByteArray("0b 03000000 01 000000000000f03f 04 01000000 61 00 0301"
                      " 0a 01000000 03 00  00")
        << R"({"1":"a","null":true,"[false]":null})";
    // The key a takes its second value, 2, yet stays ahead of b, where it first stood.
    QTest::newRow("map with a repeated key: later value, first place")
        << QByteArray("0b 03000000 04 01000000 61 01 000000000000f03f"
                      " 04 01000000 62 00   04 01000000 61 01 0000000000000040")
        << R"({"a":2,"b":null})";
}

void BoxCodecTest::rareTagsReadAsJson() {
    QFETCH(QByteArray, stored);
    QFETCH(QString, json);
    const QByteArray bytes = bytesFromHex(stored);
    // Decodes the bytes without a box file. Comparing texts makes the order of map keys part of
    // the check.
    QCOMPARE(jsonText(boxcodec::readValue(bytes.constData(), std::size_t(bytes.size()))), json);
}

void BoxCodecTest::unreadableValues_data() {
    QTest::addColumn<QByteArray>("stored");
    QTest::newRow("no tag") << QByteArray("");
    for (const char* tag : {"0c", "0d", "0e", "0f", "13", "ff"})
        QTest::addRow("tag %s", tag) << QByteArray(tag);
    QTest::newRow("integer NaN") << QByteArray("01 000000000000f87f");
    QTest::newRow("decimal cut short") << QByteArray("02 00000000");
    QTest::newRow("text longer than the frame") << QByteArray("04 05000000 6162");
    // The count must be refused as unreadable. An allocation failure from trusting it would not be
    // a BoxError and would fail the row.
    QTest::newRow("list count of 4 billion") << QByteArray("0a ffffffff 00");
    QTest::newRow("integer list count past the end") << QByteArray("06 02000000 000000000000f03f");
    QTest::newRow("map count past the end") << QByteArray("0b 02000000 00 00");
    QTest::newRow("bytes after the value") << QByteArray("00 00");
    QTest::newRow("big integer that is not decimal") << QByteArray("11 02 3161");
    QTest::newRow("empty big integer") << QByteArray("11 00");
    QTest::newRow("date beyond the last day") << QByteArray("10 0080e03779c34143");
    // The input is complete down to its innermost value, so the depth alone must cause the
    // refusal.
    QTest::newRow("nested 600 deep") << QByteArray("0a01000000").repeated(600) + "00";
}

void BoxCodecTest::unreadableValues() {
    QFETCH(QByteArray, stored);
    const QByteArray bytes = bytesFromHex(stored);
    // readValue() and checkValue() must refuse the same input; otherwise a value could pass the
    // check and then fail when it is built.
    for (const bool build : {true, false}) {
        try {
            if (build)
                boxcodec::readValue(bytes.constData(), std::size_t(bytes.size()));
            else
                boxcodec::checkValue(bytes.constData(), std::size_t(bytes.size()));
            QFAIL(build ? "read without an error" : "checked without an error");
        } catch (const BoxError& error) {
            QCOMPARE(error.kind, BoxError::Kind::Unreadable);
        }
    }
}

void BoxCodecTest::unstorableValuesAreRefused_data() {
    QTest::addColumn<BoxValue>("value");
    QTest::newRow("binary") << BoxValue::binary({1, 2, 3});
    // Starts with null and wraps the value so far in a one-element list 600 times.
    BoxValue deep = nullptr;
    for (int i = 0; i < 600; ++i)
        deep = BoxValue::array({std::move(deep)});
    QTest::newRow("nested 600 deep") << deep;
    // The refusal must also reach values inside a container.
    QTest::newRow("binary inside a map") << BoxValue::object({{"a", BoxValue::binary({1})}});
}

void BoxCodecTest::unstorableValuesAreRefused() {
    QFETCH(BoxValue, value);
    QTemporaryDir dir;
    BoxStore store(dir.path());
    Box& box = store.open("refused");
    box.put("kept", 1);
    try {
        // The good entry stands before the bad one, so a batch applied entry by entry would leave
        // "other" behind.
        box.putAll({{"other", 2}, {"bad", value}});
        QFAIL("stored");
    } catch (const BoxError& error) {
        QCOMPARE(error.kind, BoxError::Kind::BadValue);
    }
    QCOMPARE(box.keys(), std::vector<BoxKey>{"kept"});
    const auto size = box.stats().fileSize;
    store.closeAll();
    // The size the box reports after the refusal must be the real one, so bytes of the refused
    // batch that the box does not know about would show.
    QCOMPARE(QFileInfo(dir.filePath("refused.box")).size(), qint64(size));
}

// Integers come before texts, and texts follow UTF-16 code units, which is not the order of their
// UTF-8 bytes.
void BoxCodecTest::keysSortByCodeUnits_data() {
    QTest::addColumn<BoxKey>("lower");
    QTest::addColumn<BoxKey>("higher");
    QTest::newRow("integers") << BoxKey(1u) << BoxKey(2u);
    QTest::newRow("largest integer before empty text") << BoxKey(4294967295u) << BoxKey("");
    QTest::newRow("integer before digit text") << BoxKey(5u) << BoxKey("0");
    QTest::newRow("prefix first") << BoxKey("a") << BoxKey("aa");
    QTest::newRow("upper case before lower") << BoxKey("Z") << BoxKey("a");
    QTest::newRow("two-byte before three-byte") << BoxKey("é") << BoxKey("中");
    QTest::newRow("U+D7FF before astral") << BoxKey("\uD7FF") << BoxKey("😀");
    // The emoji U+1F600 is D83D DE00 in UTF-16 and so sorts below E000. In UTF-8 it starts with
    // F0, above the EE of U+E000, so comparing bytes would turn this row round.
    QTest::newRow("astral before U+E000") << BoxKey("😀") << BoxKey("\uE000");
    QTest::newRow("astral before U+FFFD") << BoxKey("😀") << BoxKey("\uFFFD");
    // The special case has to be found at the first difference, not just at the start of the text.
    QTest::newRow("astral before U+FFFD after a prefix") << BoxKey("a😀z") << BoxKey("a\uFFFD");
    // Both share the lead surrogate D83D; the second unit, DE00 against DE01, decides.
    QTest::newRow("astral neighbours") << BoxKey("😀") << BoxKey("😁");
}

void BoxCodecTest::keysSortByCodeUnits() {
    QFETCH(BoxKey, lower);
    QFETCH(BoxKey, higher);
    // QString compares code units, which checks the rows independently of BoxKey. Rows with an
    // integer as the lower key have no text to compare.
    if (lower.isText()) // the rows themselves follow UTF-16 order
        QVERIFY(QString::fromStdString(lower.text()) < QString::fromStdString(higher.text()));
    QVERIFY(lower < higher);
    QVERIFY(!(higher < lower));
    // And a box lists them so, also after a reopen.
    QTemporaryDir dir;
    {
        BoxStore store(dir.path());
        // Put in descending order, so a box that merely kept insertion order would fail.
        store.open("order").putAll({{higher, 1}, {lower, 2}});
        QCOMPARE(store.open("order").keys(), (std::vector<BoxKey>{lower, higher}));
    }
    BoxStore store(dir.path());
    QCOMPARE(store.open("order").keys(), (std::vector<BoxKey>{lower, higher}));
    QCOMPARE(store.open("order").values(), (std::vector<BoxValue>{2, 1}));
}

void BoxCodecTest::keyLimits_data() {
    QTest::addColumn<QByteArray>("text"); // a text key, when no integer is given
    QTest::addColumn<qint64>("integer");
    QTest::addColumn<bool>("accepted");
    // Marks a row as a text key. It is far outside the integers tested, so it cannot be mistaken
    // for one.
    const qint64 none = std::numeric_limits<qint64>::min();
    QTest::newRow("255 bytes") << QByteArray(255, 'k') << none << true;
    QTest::newRow("256 bytes") << QByteArray(256, 'k') << none << false;
    // The limit counts bytes, not characters: 127 times 2 plus 1 is 255, while the 128 characters
    // of the next row make 256.
    QTest::newRow("255 bytes of two-byte characters")
        << QByteArray("é").repeated(127) + "k" << none << true;
    QTest::newRow("256 bytes of two-byte characters")
        << QByteArray("é").repeated(128) << none << false;
    QTest::newRow("empty text") << QByteArray() << none << true;
    QTest::newRow("invalid UTF-8") << QByteArray("\xff") << none << false;
    QTest::newRow("lone continuation byte") << QByteArray("a\x80") << none << false;
    // The malformed rows around this one each break a different UTF-8 rule, so a check of lead
    // bytes alone would not refuse them all.
    QTest::newRow("overlong slash") << QByteArray("\xc0\xaf") << none << false;
    QTest::newRow("encoded surrogate") << QByteArray("\xed\xa0\x80") << none << false;
    QTest::newRow("cut four-byte character") << QByteArray("\xf0\x9f\x98") << none << false;
    QTest::newRow("zero") << QByteArray() << qint64(0) << true;
    QTest::newRow("2^32 - 1") << QByteArray() << qint64(4294967295) << true;
    QTest::newRow("2^32") << QByteArray() << qint64(4294967296) << false;
    // Must be refused rather than wrapped round to 4294967295, which is a valid key.
    QTest::newRow("-1") << QByteArray() << qint64(-1) << false;
}

void BoxCodecTest::keyLimits() {
    QFETCH(QByteArray, text);
    QFETCH(qint64, integer);
    QFETCH(bool, accepted);
    const bool isText = integer == std::numeric_limits<qint64>::min();
    try {
        // The constructor itself does the checking, so a key that must be refused never reaches
        // the lines below.
        const BoxKey key =
            isText ? BoxKey(std::string_view(text.constData(), text.size())) : BoxKey(integer);
        QVERIFY2(accepted, "accepted a key that cannot be stored");
        QCOMPARE(key.isText(), isText);
    } catch (const BoxError& error) {
        // An error is right only in rows marked as not accepted, and then it must be BadKey.
        QVERIFY2(!accepted, qPrintable(error.text()));
        QCOMPARE(error.kind, BoxError::Kind::BadKey);
    }
}

QTEST_GUILESS_MAIN(BoxCodecTest)
#include "tst_box_codec.moc"
