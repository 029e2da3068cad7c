// JSON from the network is parsed with a nesting bound: a value nested deeper than any record
// needs is refused while parsing, so nothing deep is ever built, copied or stored.
#include "component_data/data_source/remote/envelope.h"
#include "component_data/data_source/remote/service_json.h"
#include "framework/failure.h"

#include <QTest>

namespace {

// `depth` lists, one inside the other, as the value of "a" in an object.
QByteArray nestedLists(int depth) {
    return "{\"a\":" + QByteArray(depth, '[') + QByteArray(depth, ']') + ",\"b\":0}";
}

QByteArray nestedObjects(int depth) {
    QByteArray text;
    for (int i = 0; i < depth; ++i)
        text += "{\"a\":";
    return text + "0" + QByteArray(depth, '}');
}

} // namespace

class ServiceJsonTest : public QObject {
    Q_OBJECT

private slots:
    void nestingIsBounded_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("outcome"); // "ok", "too deep" or "malformed"
        const int bound = maxServiceJsonDepth;
        // The object counts as one level, so its value may hold bound - 1 lists.
        QTest::newRow("lists up to the bound") << nestedLists(bound - 1) << "ok";
        QTest::newRow("lists one past the bound") << nestedLists(bound) << "too deep";
        QTest::newRow("objects up to the bound") << nestedObjects(bound) << "ok";
        QTest::newRow("objects one past the bound") << nestedObjects(bound + 1) << "too deep";
        QTest::newRow("100,000 lists") << nestedLists(100'000) << "too deep";
        QTest::newRow("100,000 objects") << nestedObjects(100'000) << "too deep";
        QTest::newRow("100,000 unclosed lists") << QByteArray(100'000, '[') << "too deep";
        QTest::newRow("brackets inside a text do not nest")
            << "{\"a\":\"" + QByteArray(100'000, '[') + "\"}"
            << "ok";
        QTest::newRow("malformed") << QByteArray("{\"a\":[1,}") << "malformed";
    }
    void nestingIsBounded() {
        QFETCH(QByteArray, text);
        QFETCH(QString, outcome);
        const ServiceJson parsed = parseServiceJson(text);
        const QString seen = parsed.ok()      ? QStringLiteral("ok")
                             : parsed.tooDeep ? QStringLiteral("too deep")
                                              : QStringLiteral("malformed");
        QCOMPARE(seen, outcome);
    }

    // Bodies of plain requests go through the same bound.
    void deepBodyIsAFormatFailure() {
        try {
            Envelope::parseBody(nestedLists(100'000));
            QFAIL("parsed");
        } catch (const FormatFailure& failure) {
            QVERIFY2(failure.text().contains(QString::number(maxServiceJsonDepth)),
                     qPrintable(failure.text()));
        }
    }
};

QTEST_GUILESS_MAIN(ServiceJsonTest)
#include "tst_service_json.moc"
