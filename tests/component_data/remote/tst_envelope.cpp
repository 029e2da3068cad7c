/*
 * Pins down how a service envelope becomes records, a bean or a failure. single() and list() are
 * run over the same bodies and their results or failures written as text, so one table shows where
 * they differ. decode() is checked for what it throws and for its side effects on an expired
 * login: one callback and one toast. The last tests cover the pieces around these, from the bean's
 * printed form to the raw body that must parse to an object. No server is involved: JSON text goes
 * straight in.
 */
#include "component_data/data_source/remote/envelope.h"
#include "framework/failure.h"
#include "framework/toasts.h"

#include <QSignalSpy>
#include <QTest>

namespace {
Json parse(const char* text) {
    return Json::parse(text);
}
} // namespace

class EnvelopeTest : public QObject {
    Q_OBJECT

private slots:
    // "single" and "list" read the same envelope: the record, the records, or the failure code.
    void readsRecords_data() {
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("single"); // JSON, or "!" + failure code
        QTest::addColumn<QString>("list");

        QTest::newRow("one object") << R"({"data":{"id":1}})"
                                    << R"({"id":1})"
                                    << R"([{"id":1}])";
        // An empty list, a missing data key and a null one all mean no record: single() answers {}
        // and list() [].
        QTest::newRow("empty list") << R"({"data":[]})"
                                    << "{}"
                                    << "[]";
        QTest::newRow("no data") << R"({})"
                                 << "{}"
                                 << "[]";
        QTest::newRow("null data") << R"({"data":null})"
                                   << "{}"
                                   << "[]";
        QTest::newRow("list of objects") << R"({"data":[{"a":1},{"a":2}]})"
                                         << "!format"
                                         << R"([{"a":1},{"a":2}])";
        // single() and list() fail on an error that is not null, whatever its code; decode() is
        // the one that lets code 200 pass.
        QTest::newRow("error with code 200 still fails")
            << R"({"error":{"code":200,"message":"odd"}})"
            << "!200"
            << "!200";
        QTest::newRow("error without code") << R"({"error":{"message":"x"}})"
                                            << "!null"
                                            << "!null";
        QTest::newRow("null error is no error") << R"({"error":null,"data":{"b":2}})"
                                                << R"({"b":2})"
                                                << R"([{"b":2}])";
        QTest::newRow("data of the wrong type") << R"({"data":"text"})"
                                                << "!format"
                                                << "!format";
        QTest::newRow("list holding a non-object") << R"({"data":[1]})"
                                                   << "!format"
                                                   << "!format";
    }
    void readsRecords() {
        QFETCH(QString, body);
        QFETCH(QString, single);
        QFETCH(QString, list);
        const Json envelope = Json::parse(body.toStdString());
        // Takes a callable since single() and list() must throw inside this try block, and folds
        // both ends into one text: {"id":1}, !200 or !format. An exception of another type goes
        // through and fails the test.
        auto outcome = [&](auto read) -> QString {
            try {
                // Parentheses and not braces: with braces the JSON library may wrap the value in a
                // one-element array.
                return QString::fromStdString(Json(read()).dump());
            } catch (const BizException& e) {
                return "!" + e.code;
            } catch (const FormatFailure&) {
                return QStringLiteral("!format");
            }
        };
        QCOMPARE(outcome([&] { return Envelope::single(envelope); }), single);
        QCOMPARE(outcome([&] { return Envelope::list(envelope); }), list);
    }

    void decodeChecksTheErrorCode_data() {
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("code"); // empty: passes
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("expiredCalls");
        QTest::newRow("no error") << R"({"data":{}})"
                                  << ""
                                  << "" << 0;
        QTest::newRow("code 200") << R"({"error":{"code":200,"message":"ok"}})"
                                  << ""
                                  << "" << 0;
        QTest::newRow("service failure") << R"({"error":{"code":1001,"message":"验证码错误"}})"
                                         << "1001"
                                         << "验证码错误" << 0;
        // Without a usable message the text falls back to "error". Null is treated like a missing
        // key, whereas a number is a format failure, as messageThatIsNotTextIsAFormatFailure()
        // shows.
        QTest::newRow("missing message") << R"({"error":{"code":500}})"
                                         << "500"
                                         << "error" << 0;
        QTest::newRow("null message") << R"({"error":{"code":500,"message":null}})"
                                      << "500"
                                      << "error" << 0;
        QTest::newRow("expired login") << R"({"error":{"code":403,"message":"请重新登录"}})"
                                       << "403"
                                       << "请重新登录" << 1;
    }
    void decodeChecksTheErrorCode() {
        QFETCH(QString, body);
        QFETCH(QString, code);
        QFETCH(QString, message);
        QFETCH(int, expiredCalls);
        int expired = 0;
        // Toasts is one shared instance, so the spy is made afresh just before decode() and counts
        // only what this row causes.
        QSignalSpy toasts(Toasts::instance(), &Toasts::currentChanged);
        try {
            Envelope::decode(Json::parse(body.toStdString()), [&] { ++expired; });
            // Reached only when nothing was thrown, so a row that names a code fails here if
            // decode() let the body pass.
            QVERIFY(code.isEmpty());
        } catch (const BizException& e) {
            QCOMPARE(e.code, code);
            QCOMPARE(e.message, message);
        }
        QCOMPARE(expired, expiredCalls);
        QCOMPARE(toasts.count(), expiredCalls); // the 403 message is shown once here
        if (expiredCalls)
            QCOMPARE(Toasts::instance()->text(), message);
    }

    void messageThatIsNotTextIsAFormatFailure() {
        QVERIFY_THROWS_EXCEPTION(
            FormatFailure, Envelope::decode(parse(R"({"error":{"code":500,"message":5}})"), {}));
    }

    // The body has no code, yet the bean reports 200, and toString() writes the absent error as
    // null. The printed form is compared as text, so key order and the indent of two spaces count.
    void beanKeepsMessageAndData() {
        const Bean bean = Envelope::decodeBean(parse(R"({"message":"已修改","data":{"x":1}})"), {});
        QCOMPARE(bean.code, 200);
        QCOMPARE(*bean.displayMessage(), QStringLiteral("已修改"));
        QCOMPARE(bean.data["x"].get<int>(), 1);
        QCOMPARE(bean.toString(),
                 QStringLiteral("{\n  \"code\": 200,\n  \"error\": null,\n  \"message\": "
                                "\"已修改\",\n  \"data\": {\n    \"x\": 1\n  }\n}"));
    }

    // An empty body counts as {}, while [] is valid JSON and still refused, with the same failure
    // as text that does not parse.
    void bodyMustBeAnObject_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("ok");
        QTest::newRow("empty is an empty object") << QByteArray("") << true;
        QTest::newRow("object") << QByteArray("{}") << true;
        QTest::newRow("list") << QByteArray("[]") << false;
        QTest::newRow("not json") << QByteArray("<html>") << false;
    }
    void bodyMustBeAnObject() {
        QFETCH(QByteArray, body);
        QFETCH(bool, ok);
        if (ok)
            QVERIFY(Envelope::parseBody(body).is_object());
        else
            QVERIFY_THROWS_EXCEPTION(FormatFailure, Envelope::parseBody(body));
    }
};

QTEST_GUILESS_MAIN(EnvelopeTest)
#include "tst_envelope.moc"
