// The command line of mirelo-devserver, and the program itself as scripts start it.
#include "core/command_line.h"

#include <httplib.h>

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

namespace {
// Puts the program's name in front, as in a real argument list, and replaces the environment by a
// lookup function. The tests therefore neither read nor change the variables of the process they
// run in.
devserver::CommandLine parse(const QStringList& arguments, const std::string& keyVariable = {}) {
    return devserver::parseCommandLine(QStringList{"mirelo-devserver"} + arguments,
                                       [keyVariable](const std::string& name) {
                                           // Only TEST_KEY has a value; for other names the lookup
                                           // gives an empty string.
                                           return name == "TEST_KEY" ? keyVariable : std::string();
                                       });
}
} // namespace

// The first two tests call the parser directly. The last one starts the built program and covers
// what only a real process shows: its output, its reaction to a signal and its exit code.
class DevServerCommandLineTest : public QObject {
    Q_OBJECT

private slots:
    // Each row names only a part of the message, enough to show that the right argument was blamed
    // while the wording around it stays free.
    void refusedArguments_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("messagePart");
        // Port numbers end at 65535.
        QTest::newRow("port out of range") << QStringList{"--port", "70000"} << "--port";
        QTest::newRow("negative pace") << QStringList{"--pace-ms", "-1"} << "--pace-ms";
        QTest::newRow("model address without model")
            << QStringList{"--openai-base-url", "http://127.0.0.1:1/v1"} << "go together";
        QTest::newRow("SMS code not six digits")
            << QStringList{"--sms-code", "12345"} << "six digits";
        QTest::newRow("unknown option") << QStringList{"--colour"} << "colour";
        QTest::newRow("stray argument") << QStringList{"serve"} << "serve";
        QTest::newRow("upgrade link kind other than 0 or 1")
            << QStringList{"--upgrade-link-kind", "2"} << "--upgrade-link-kind";
    }

    void refusedArguments() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, messagePart);
        const devserver::CommandLine result = parse(arguments);
        // A refusal leaves the options empty, so a caller has nothing to start a server with; it
        // gets the text to print and an exit code other than 0.
        QVERIFY(!result.options);
        QVERIFY(result.exitCode != 0);
        QVERIFY2(QString::fromStdString(result.output).contains(messagePart),
                 result.output.c_str());
    }

    void apiKeyComesFromFileOrEnvironment_data() {
        QTest::addColumn<bool>("fromFile");
        QTest::addColumn<std::string>("environmentKey");
        QTest::addColumn<std::string>("expectedKey");
        QTest::newRow("file wins, surrounding white space dropped")
            << true << std::string("env-key") << std::string("file-key");
        QTest::newRow("environment variable")
            << false << std::string(" env-key\n") << std::string("env-key");
        // A missing key is no error: the options are still valid, with an empty key and "none" as
        // its source.
        QTest::newRow("no key at all") << false << std::string() << std::string();
    }

    void apiKeyComesFromFileOrEnvironment() {
        QFETCH(bool, fromFile);
        QFETCH(std::string, environmentKey);
        QFETCH(std::string, expectedKey);
        QTemporaryDir dir;
        // The model's address and name are both given because one without the other is refused.
        // --api-key-env is passed in all rows, so in the first row the file competes with a
        // variable that is set.
        QStringList arguments{"--openai-base-url", "http://127.0.0.1:1/v1",
                              "--model",           "m",
                              "--api-key-env",     "TEST_KEY"};
        if (fromFile) {
            QFile file(dir.filePath("key"));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("  file-key\n");
            // Closing writes out the buffered bytes, so the parser finds the complete key in the
            // file.
            file.close();
            arguments << "--api-key-file" << file.fileName();
        }
        const devserver::CommandLine result = parse(arguments, environmentKey);
        // Checks both optional parts before the next line dereferences them.
        QVERIFY(result.options && result.options->forwarder);
        const devserver::ForwarderOptions& forwarder = *result.options->forwarder;
        QCOMPARE(forwarder.apiKey, expectedKey);
        // The description that is logged names the source, never the key.
        if (expectedKey.empty())
            QCOMPARE(forwarder.apiKeySource, std::string("none"));
        else
            QVERIFY(forwarder.apiKeySource.find(expectedKey) == std::string::npos);
    }

    void programPrintsItsAddressAndStopsOnSignal() {
        QTemporaryDir dataDir;
        QProcess program;
        // Port 0 lets the system choose a free port, so test runs do not collide. The fixed SMS
        // code spares the test from reading it out of the log.
        program.start(QStringLiteral(MIRELO_DEVSERVER_PROGRAM),
                      {"--port", "0", "--data-dir", dataDir.path(), "--pace-ms", "0", "--sms-code",
                       "246810"});
        QVERIFY(program.waitForStarted());
        QVERIFY(program.waitForReadyRead(20000));
        const QString firstLine = QString::fromUtf8(program.readLine()).trimmed();
        const QRegularExpressionMatch match =
            QRegularExpression(QStringLiteral("^listening on http://127\\.0\\.0\\.1:(\\d+)$"))
                .match(firstLine);
        QVERIFY2(match.hasMatch(), qPrintable(firstLine));

        httplib::Client client("127.0.0.1", match.captured(1).toInt());
        // The code is requested before it is used. This reply is not looked at; the login that
        // follows is.
        client.Post("/api/auth/send-login-code", R"({"mobile":"13800138000"})", "application/json");
        const auto login = client.Post(
            "/api/auth/login", R"({"mobile":"13800138000","code":"246810"})", "application/json");
        QVERIFY(login);
        QVERIFY(login->body.find("access_token") != std::string::npos);

        ::kill(program.processId(), SIGTERM);
        QVERIFY(program.waitForFinished(20000));
        // A process killed by an unhandled SIGTERM would be reported as a crash. A normal exit
        // with code 0 shows that the program caught the signal and shut down by itself.
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
        // The code went to the log (standard error and the data directory's file).
        QVERIFY(program.readAllStandardError().contains("SMS code for 13800138000: 246810"));
        // Read after the program has ended, when nothing more is being written to it.
        QFile log(dataDir.filePath("devserver.log"));
        QVERIFY(log.open(QIODevice::ReadOnly));
        QVERIFY(log.readAll().contains("SMS code for 13800138000: 246810"));
    }
};

QTEST_GUILESS_MAIN(DevServerCommandLineTest)
#include "tst_devserver_command_line.moc"
