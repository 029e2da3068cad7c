// The crash reporter: addresses, reading dumps back, sampling, and whole runs of a program that
// crashes and is started again against the development service.
#include "component_vendor/monitor/crash_address.h"
#include "component_vendor/monitor/crash_dump.h"
#include "component_vendor/monitor/crash_envelope.h"
#include "component_vendor/monitor/crash_reporter.h"
#include "server_harness.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The key part of the addresses. The harness takes reports under this key unless a test sets
// another one in its options.
const QString key = QStringLiteral("0123456789abcdef0123456789abcdef");
// Handed to the child through its environment, then searched for in dumps and stored envelopes. It
// is long enough not to turn up there by chance.
const QString secret = QStringLiteral("tok_5f1e2d3c4b5a69788796a5b4c3d2e1f0");

// The form is key@host:port/project, with project 7. Plain http is accepted here only because the
// host is loopback, as addressForms() checks.
QString addressOf(int port) {
    return QStringLiteral("http://%1@127.0.0.1:%2/7").arg(key).arg(port);
}

// Returns bare names, not paths. A folder that does not exist gives an empty list, the same as a
// folder without matches.
QStringList filesIn(const QString& directory, const QString& pattern) {
    return QDir(directory).entryList({pattern}, QDir::Files);
}

QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The payload of an envelope: its third line.
QJsonObject payloadOf(const QByteArray& envelope) {
    // With fewer than three lines value(2) is empty and the result is an empty object, so a
    // cut-off envelope has neither a level nor a type.
    return QJsonDocument::fromJson(envelope.split('\n').value(2)).object();
}

// The crash reports (not the start-up traces) among the envelopes in a folder.
QList<QByteArray> crashReportsIn(const QString& directory) {
    QList<QByteArray> out;
    for (const QString& file : filesIn(directory, QStringLiteral("*.envelope"))) {
        const QByteArray envelope = readFile(directory + u'/' + file);
        // Crash events carry the level "fatal". Without this filter the start-up traces would be
        // counted as reports.
        if (payloadOf(envelope)["level"].toString() == QLatin1String("fatal"))
            out.append(envelope);
    }
    return out;
}

// How a child ended. The code means something only when the status is NormalExit, since a crashed
// process has no exit code of its own.
struct ChildRun {
    QProcess::ExitStatus status = QProcess::NormalExit;
    int code = -1;
};

// One run of the crashing program with the secret in its environment.
ChildRun runChild(const QString& dataDir, const QString& address, const QString& what) {
    QProcess child;
    // Starts from the parent's environment, so that the child still finds its libraries, and adds
    // just one variable.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("MIRELO_TEST_SECRET"), secret);
    child.setProcessEnvironment(environment);
    // What the child writes to its error output appears in the test's own, which helps when a run
    // ends in an unexpected way.
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QStringLiteral(MIRELO_CRASH_CHILD), {dataDir, address, what});
    if (!child.waitForFinished(60000))
        child.kill();
    return {child.exitStatus(), child.exitCode()};
}

} // namespace

class CrashReportsTest : public QObject {
    Q_OBJECT

private slots:
    void addressForms_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("envelopeUrl"); // empty: refused
        QTest::newRow("service address")
            << "https://" + key + "@o1.ingest.example.com/4504123456789012"
            << "https://o1.ingest.example.com/api/4504123456789012/envelope/";
        // The last path segment is the project and what stands before it is kept as a prefix:
        // "/relay/12" becomes "/relay/api/12/envelope/".
        QTest::newRow("port and path prefix")
            << "https://" + key + "@reports.example.com:8443/relay/12"
            << "https://reports.example.com:8443/relay/api/12/envelope/";
        QTest::newRow("plain http on loopback") << "http://" + key + "@127.0.0.1:8765/7"
                                                << "http://127.0.0.1:8765/api/7/envelope/";
        QTest::newRow("plain http elsewhere") << "http://" + key + "@reports.example.com/7"
                                              << "";
        QTest::newRow("no key") << "https://reports.example.com/7"
                                << "";
        QTest::newRow("short key") << "https://0123abcd@reports.example.com/7"
                                   << "";
        // The older form of address with a second key after a colon is refused as a whole; the
        // second part is not just dropped.
        QTest::newRow("key with a secret part")
            << "https://" + key + ":" + key + "@reports.example.com/7"
            << "";
        QTest::newRow("project not a number") << "https://" + key + "@reports.example.com/x"
                                              << "";
        QTest::newRow("no project") << "https://" + key + "@reports.example.com"
                                    << "";
        QTest::newRow("empty") << ""
                               << "";
    }

    void addressForms() {
        QFETCH(QString, address);
        QFETCH(QString, envelopeUrl);
        const std::optional<CrashAddress> parsed = CrashAddress::parse(address);
        // An empty expected URL stands for an address that must be refused, so one comparison
        // serves both kinds of row.
        QCOMPARE(parsed.has_value(), !envelopeUrl.isEmpty());
        if (parsed) {
            QCOMPARE(parsed->envelopeUrl.toString(), envelopeUrl);
            QCOMPARE(parsed->publicKey, key);
        }
    }

    void dumpBecomesEvent() {
        // The dump lists the frames innermost first, followed by the memory map. Address 0x401100
        // falls into the second mirelo range and 0x7f0000001234 into libc.so.6, while 0x9999 lies
        // in no range at all.
        const QByteArray dump = "mirelo-crash 1\n"
                                "release mirelo@0.9.0+3\n"
                                "signal 11\n"
                                "time 1765800000\n"
                                "exception std::bad_alloc\n"
                                "frame 0x401100\n"
                                "frame 0x7f0000001234\n"
                                "frame 0x9999\n"
                                "maps\n"
                                "00400000-00401000 r--p 00000000 08:01 11 /opt/mirelo/bin/mirelo\n"
                                "00401000-00402000 r-xp 00001000 08:01 11 /opt/mirelo/bin/mirelo\n"
                                "7f0000000000-7f0000002000 r-xp 00000000 08:01 12 "
                                "/usr/lib/libc.so.6\n"
                                "7f0000100000-7f0000200000 rw-p 00000000 08:01 13 "
                                "/home/alice/.local/share/mirelo/boxes/session.box\n"
                                "7ffe00000000-7ffe00021000 rw-p 00000000 00:00 0 [stack]\n";
        const std::optional<CrashDump> parsed = CrashDump::parse(dump);
        QVERIFY(parsed);
        // Another release: frames keep their addresses and files but get no names.
        const QJsonObject event = crashEvent(*parsed, QStringLiteral("mirelo@1.0.0+1"), {});
        const QJsonObject exception = event["exception"]["values"][0].toObject();
        // The name of the exception takes precedence as the type. The signal number, 11, is still
        // reported, by name, under the mechanism.
        QCOMPARE(exception["type"].toString(), QStringLiteral("std::bad_alloc"));
        QCOMPARE(exception["mechanism"]["meta"]["signal"]["name"].toString(),
                 QStringLiteral("SIGSEGV"));
        const QJsonArray frames = exception["stacktrace"]["frames"].toArray();
        QCOMPARE(frames.size(), 3);
        // The event turns the order round to outermost first, so the last frame of the dump comes
        // first here.
        QCOMPARE(frames[0]["instruction_addr"].toString(), QStringLiteral("0x9999"));
        QVERIFY(!frames[0].toObject().contains(QStringLiteral("package")));
        // Only the file name is kept of the library's path.
        QCOMPARE(frames[1]["package"].toString(), QStringLiteral("libc.so.6"));
        QCOMPARE(frames[2]["package"].toString(), QStringLiteral("mirelo"));
        QVERIFY(!frames[2].toObject().contains(QStringLiteral("function")));
        const QJsonArray images = event["debug_meta"]["images"].toArray();
        QCOMPARE(images.size(), 2); // code files only: no data files, no stack
        QCOMPARE(images[0]["image_addr"].toString(), QStringLiteral("0x400000"));
        // The two mirelo ranges touch and belong to one file, so they become a single image from
        // 0x400000 to 0x402000.
        QCOMPARE(images[0]["image_size"].toInt(), 0x2000);
        // The release comes from the dump, the program that crashed, and not from the one now
        // reading it.
        QCOMPARE(event["release"].toString(), QStringLiteral("mirelo@0.9.0+3"));
        const QByteArray text = QJsonDocument(event).toJson();
        // Paths can give away a user name, as the /home line in the map would, so no directory may
        // reach the event.
        QVERIFY(!text.contains("/home/") && !text.contains("/opt/"));

        // A run that ended before the handler wrote its signal left nothing to report.
        QVERIFY(!CrashDump::parse("mirelo-crash 1\nrelease mirelo@1.0.0+1\n"));
        QVERIFY(!CrashDump::parse("garbage"));
    }

    void traceSampleRateIsHonoured_data() {
        QTest::addColumn<double>("rate");
        QTest::addColumn<int>("traces");
        // Rates of 1 and 0 are the two whose outcome is certain, so the number of traces can be
        // compared exactly.
        QTest::newRow("every start traced") << 1.0 << 3;
        QTest::newRow("no start traced") << 0.0 << 0;
    }

    void traceSampleRateIsHonoured() {
        QFETCH(double, rate);
        QFETCH(int, traces);
        QTemporaryDir directory;
        // The address only has to parse, since the test looks at the envelopes kept in the outbox
        // folder.
        CrashReporter reporter(*CrashAddress::parse(addressOf(9)), CrashOutbox(directory.path()),
                               QStringLiteral("mirelo@1.0.0+1"), rate);
        for (int i = 0; i < 3; ++i)
            reporter.traceRootView(1000, 1250 + i);
        const QStringList kept = reporter.outbox().envelopes();
        QCOMPARE(kept.size(), traces);
        for (const QString& path : kept)
            QCOMPARE(payloadOf(readFile(path))["type"].toString(), QStringLiteral("transaction"));
    }

    void crashIsReportedOnNextStart_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("type");
        QTest::newRow("abort") << "abort"
                               << "SIGABRT";
        QTest::newRow("bad memory access") << "segv"
                                           << "SIGSEGV";
        // An uncaught exception also ends the process through abort, yet the report has to carry
        // the class of the exception and not SIGABRT.
        QTest::newRow("uncaught exception") << "throw"
                                            << "std::runtime_error";
    }

    void crashIsReportedOnNextStart() {
        QFETCH(QString, how);
        QFETCH(QString, type);
        // Both runs of the child use this folder, which is how the second one finds what the first
        // left behind.
        QTemporaryDir data;
        ServerHarness service;
        const QString address = addressOf(service.port());
        const QString outbox = data.filePath(QStringLiteral("crash_reports"));

        // The handler may write its dump but must still let the process die of the crash, so that
        // the system sees it as one.
        QCOMPARE(runChild(data.path(), address, how).status, QProcess::CrashExit);
        const QStringList dumps = filesIn(outbox, QStringLiteral("*.dump"));
        QCOMPARE(dumps.size(), 1);
        // The "throw" case puts the secret into the exception's message, so the dump may name the
        // exception's class but not its text.
        QVERIFY(!readFile(outbox + u'/' + dumps.first()).contains(secret.toUtf8()));

        // In this mode the child quits on the reporter's delivered signal. An exit code of 0
        // therefore shows that the signal came.
        const ChildRun next = runChild(data.path(), address, QStringLiteral("start"));
        QCOMPARE(next.status, QProcess::NormalExit);
        QCOMPARE(next.code, 0);
        // Sent and gone; the second run's own dump went with its clean end.
        QCOMPARE(filesIn(outbox, QStringLiteral("*")), QStringList());

        const QString stored =
            QString::fromStdString(service.server().dataDir()) + QStringLiteral("/crash_reports");
        // Every stored envelope is searched here, start-up traces included, and not just the crash
        // report counted below.
        for (const QString& file : filesIn(stored, QStringLiteral("*.envelope")))
            QVERIFY2(!readFile(stored + u'/' + file).contains(secret.toUtf8()),
                     "the secret reached a report");
        const QList<QByteArray> reports = crashReportsIn(stored);
        QCOMPARE(reports.size(), 1);
        const QJsonObject report = payloadOf(reports.first());
        const QJsonObject exception = report["exception"]["values"][0].toObject();
        QCOMPARE(exception["type"].toString(), type);
        // Outermost first; the same release ran again, so the program's own frames are named.
        const QJsonArray frames = exception["stacktrace"]["frames"].toArray();
        QVERIFY(frames.size() > 3);
        // Matching the start of the name leaves room for a parameter list after it. The package
        // has to match too, so that a library function of a similar name does not count.
        const auto named = [&](const QString& function) {
            return std::any_of(frames.begin(), frames.end(), [&](const QJsonValue& frame) {
                return frame["function"].toString().startsWith(function) &&
                       frame["package"].toString() == QLatin1String("mirelo_crash_child");
            });
        };
        QVERIFY2(named(QStringLiteral("main")), QJsonDocument(frames).toJson().constData());
        // The entry point of the program is the outermost frame there can be, so finding it first
        // shows that the stack was followed to its end.
        QCOMPARE(frames.first()["function"].toString(), QStringLiteral("_start"));
    }

    void refusedReportIsKept_data() {
        QTest::addColumn<bool>("serviceRuns");
        QTest::newRow("service refuses the key") << true;
        QTest::newRow("service out of reach") << false;
    }

    void refusedReportIsKept() {
        QFETCH(bool, serviceRuns);
        QTemporaryDir data;
        const QString outbox = data.filePath(QStringLiteral("crash_reports"));
        // This service lives to the end of the test, because the last run has to deliver the
        // report to it.
        ServerHarness accepting;
        // The crashing run only leaves its dump in the data folder. Sending it is left to the
        // later starts.
        QCOMPARE(runChild(data.path(), addressOf(accepting.port()), QStringLiteral("abort")).status,
                 QProcess::CrashExit);

        QString refusingAddress;
        // Declared outside the branch, so that the refusing service is still running when the
        // child calls it.
        std::unique_ptr<ServerHarness> refusing;
        if (serviceRuns) {
            refusing = std::make_unique<ServerHarness>([](devserver::ServerOptions& options) {
                // Any key other than the one in addressOf() will do, as the service then turns the
                // report away.
                options.crashReportKey = "ffffffffffffffffffffffffffffffff";
            });
            refusingAddress = addressOf(refusing->port());
        } else {
            // The system picks a free port. The server object goes out of scope with this branch,
            // so the port is closed before the child starts.
            QTcpServer closed; // a port that nobody listens on once it is closed
            QVERIFY(closed.listen(QHostAddress::LocalHost));
            refusingAddress = addressOf(closed.serverPort());
        }
        // The child must end normally although nothing was accepted. It leaves its event loop only
        // on the delivered signal, so that signal has to come after a failed attempt as well.
        QCOMPARE(runChild(data.path(), refusingAddress, QStringLiteral("start")).code, 0);
        // The dump has become an envelope by now, and that envelope must stay in the outbox for
        // the next start.
        QCOMPARE(crashReportsIn(outbox).size(), 1);

        // Taken on a later start, when the service does accept it.
        QCOMPARE(runChild(data.path(), addressOf(accepting.port()), QStringLiteral("start")).code,
                 0);
        QCOMPARE(filesIn(outbox, QStringLiteral("*.envelope")), QStringList());
        const QString stored =
            QString::fromStdString(accepting.server().dataDir()) + QStringLiteral("/crash_reports");
        // Exactly one report arrives after two attempts, so the refusal neither lost nor doubled
        // it.
        QCOMPARE(crashReportsIn(stored).size(), 1);
    }
};

QTEST_GUILESS_MAIN(CrashReportsTest)
#include "tst_crash_reports.moc"
