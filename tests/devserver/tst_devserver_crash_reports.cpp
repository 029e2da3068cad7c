// Crash reports: envelope uploads are checked, signed by a public key, and kept one file each.
#include "server_harness.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace {

// Key and event id are both 32 hexadecimal digits in the accepted rows; the row with four digits
// shows that a shorter key is refused.
const std::string key = "0123456789abcdef0123456789abcdef";
const std::string eventId = "fedcba9876543210fedcba9876543210";

// Builds three lines: a header with the event id, an item header with type and length, and the
// payload. The length is taken from the finished payload, since it must match the bytes that
// follow: 63 for an id of 32 characters.
std::string envelope(const std::string& id) {
    const std::string payload = R"({"event_id":")" + id + R"(","level":"fatal"})";
    return R"({"event_id":")" + id + "\"}\n" + R"({"type":"event","length":)" +
           std::to_string(payload.size()) + "}\n" + payload + "\n";
}

} // namespace

// One table drives a single test, which checks the HTTP status and then the folder on disk, so a
// refused upload that still left a file would be noticed.
class DevServerCrashReportsTest : public QObject {
    Q_OBJECT

private slots:
    // An empty requiredKey configures no particular key. Problems with the key expect 401,
    // problems with the body 400.
    void uploadIsCheckedAndKept_data() {
        QTest::addColumn<QString>("requiredKey");
        QTest::addColumn<QString>("auth");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        const QString auth = QString::fromStdString(
            "Sentry sentry_version=7, sentry_client=mirelo@1.0.0+1, sentry_key=" + key);
        const QByteArray good = QByteArray::fromStdString(envelope(eventId));
        QTest::newRow("any well-formed key") << "" << auth << "/api/42/envelope/" << good << 200;
        QTest::newRow("the one key taken")
            << QString::fromStdString(key) << auth << "/api/42/envelope/" << good << 200;
        QTest::newRow("another key than the one taken")
            << "ffffffffffffffffffffffffffffffff" << auth << "/api/42/envelope/" << good << 401;
        QTest::newRow("no key") << ""
                                << ""
                                << "/api/42/envelope/" << good << 401;
        QTest::newRow("short key") << ""
                                   << "Sentry sentry_key=0123"
                                   << "/api/42/envelope/" << good << 401;
        QTest::newRow("not an envelope")
            << "" << auth << "/api/42/envelope/" << QByteArray("crash!") << 400;
        // The id becomes the file name, so this one would lead to a path outside crash_reports. It
        // must be refused before anything is written.
        QTest::newRow("event id that walks out of the folder")
            << "" << auth << "/api/42/envelope/"
            << QByteArray::fromStdString(envelope("../../state.json")) << 400;
        // Ten bytes less take away the final line break and nine bytes of payload, leaving 54
        // where the item header announces 63.
        QTest::newRow("item cut short")
            << "" << auth << "/api/42/envelope/" << good.left(good.size() - 10) << 400;
    }

    void uploadIsCheckedAndKept() {
        QFETCH(QString, requiredKey);
        QFETCH(QString, auth);
        QFETCH(QString, path);
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        ServerHarness harness([&](devserver::ServerOptions& options) {
            options.crashReportKey = requiredKey.toStdString();
        });
        // The harness methods have no parameter for the X-Sentry-Auth header, so the request goes
        // through a client of its own.
        httplib::Client client("127.0.0.1", harness.port());
        httplib::Headers headers;
        if (!auth.isEmpty())
            headers.emplace("X-Sentry-Auth", auth.toStdString());
        const auto reply = client.Post(path.toStdString(), headers, body.toStdString(),
                                       "application/x-sentry-envelope");
        QVERIFY(reply);
        QCOMPARE(reply->status, status);

        const QDir stored(QString::fromStdString(harness.server().dataDir()) +
                          QStringLiteral("/crash_reports"));
        // The list is also empty when the folder does not exist, so a refused upload passes
        // whether or not the server has created it.
        const QStringList files = stored.entryList(QDir::Files);
        if (status != 200) {
            QVERIFY2(files.isEmpty(), qPrintable(files.join(u' ')));
            return;
        }
        // Exactly one file, named after the event id alone; the 42 from the path does not appear
        // in it.
        QCOMPARE(files, QStringList{QString::fromStdString(eventId) + ".envelope"});
        QFile file(stored.filePath(files.first()));
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The upload is kept byte for byte, headers included, and not just its payload.
        QCOMPARE(file.readAll(), body);
    }
};

QTEST_GUILESS_MAIN(DevServerCrashReportsTest)
#include "tst_devserver_crash_reports.moc"
