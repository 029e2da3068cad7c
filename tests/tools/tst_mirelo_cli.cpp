// mirelo-cli as a script uses it: the real program against the development service.
#include "cli_sandbox.h"
#include "fake_upstream.h"
#include "seeded_session.h"
#include "stream_log_reader.h"

#include <QDateTime>
#include <QDirIterator>
#include <QFile>
#include <QTest>

namespace {

// Every line the client logged as streamed from the service, parsed and whole.
QList<Json> streamedLines(const QString& log) {
    // The log is what a run with --verbose wrote to standard error. Lines without a stream mark
    // drop out, so the result counts streamed lines, not log lines.
    return streamedLinesFromLog(log.split(u'\n'));
}

// Reads each file whole, so a match cannot be missed across a block boundary. A file that cannot
// be opened counts as not containing the text, and a missing directory gives false.
bool anyFileContains(const QString& directory, const QByteArray& text) {
    QDirIterator files(directory, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        if (file.open(QIODevice::ReadOnly) && file.readAll().contains(text))
            return true;
    }
    return false;
}

// Anything but a string, null included, reads as empty. A comparison then fails with both texts
// shown, where get() would throw a type error.
QString textOf(const Json& value) {
    return value.is_string() ? QString::fromStdString(value.get<std::string>()) : QString();
}

// The caller picks the unit of `created`: the tests give milliseconds for ids starting with
// "__self__/" and seconds for the others. So 1700000000000 on a question and 1700000100 on its
// answer are 100 seconds apart.
Json message(const QString& id, const QString& text, qint64 created) {
    return Json{
        {"id", id.toStdString()}, {"text", text.toStdString()}, {"detail", {{"created", created}}}};
}

} // namespace

// The exit status, with both outputs shown when it is not the expected one. Runs `run` once.
#define VERIFY_RUN(run, expectedExit)                                                              \
    do {                                                                                           \
        const CliRun& checked = (run);                                                             \
        QVERIFY2(checked.exitCode == (expectedExit),                                               \
                 qPrintable(QStringLiteral("exit %1\nstdout: %2\nstderr: %3")                      \
                                .arg(checked.exitCode)                                             \
                                .arg(checked.out, checked.err)));                                  \
    } while (false)

// Each test function builds its own sandbox, so no test depends on another or on their order.
// Within a test every run is a new process: what one run leaves for the next must pass through the
// data directory, the service or the keyring.
class MireloCliTest : public QObject {
    Q_OBJECT

private slots:
    // `problem` is a fragment looked for in standard error, not the whole message, so the wording
    // around it may change freely.
    void badUsageStopsBeforeTouchingAnything_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("problem");
        QTest::newRow("no command") << QStringList{} << "missing command";
        QTest::newRow("unknown command") << QStringList{"fly"} << "unknown command: fly";
        QTest::newRow("login without code")
            << QStringList{"login", "13800000000"} << "wrong number of arguments for login";
        QTest::newRow("logout with stray text")
            << QStringList{"logout", "now"} << "wrong number of arguments for logout";
        QTest::newRow("unknown records") << QStringList{"get", "weather"} << "get needs one of";
        // A template is chosen by its numeric id, so a word in that place is a usage error and not
        // a failed lookup.
        QTest::newRow("template by name") << QStringList{"create", "weekly"} << "template id";
        QTest::newRow("field without value")
            << QStringList{"create", "1", "done"} << "FIELD=VALUE, not: done";
        QTest::newRow("session not a number")
            << QStringList{"chat", "--session", "x", "hi"} << "--session";
        QTest::newRow("unknown command option") << QStringList{"logout", "--all"} << "all";
        QTest::newRow("export without session")
            << QStringList{"export", "chat.md"} << "export needs --session ID";
        QTest::newRow("export to an unknown format")
            << QStringList{"export", "--session", "1", "--format", "pdf"}
            << "--format needs md or json, not: pdf";
        // The address is well formed and only its scheme is refused. The row brings its own
        // --base-url, which is why the test below adds none.
        QTest::newRow("service not on the web")
            << QStringList{"--base-url", "ftp://127.0.0.1/api", "get", "about"} << "--base-url";
    }

    void badUsageStopsBeforeTouchingAnything() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, problem);
        const CliSandbox sandbox;
        // runBare leaves out --base-url, so no row can reach the sandbox's service by accident,
        // while --data-dir still keeps the client away from the real user's data.
        const CliRun run =
            sandbox.runBare(QStringList{"--data-dir", sandbox.dataDir()} + arguments);
        // Exit code 2 means wrong usage; a command that was understood but failed ends with 1, as
        // the failure tests expect.
        VERIFY_RUN(run, 2);
        QVERIFY2(run.err.contains(problem), qPrintable(run.err));
        QVERIFY(run.err.contains("Usage: mirelo-cli"));
        QVERIFY(run.out.isEmpty());
        // The sandbox only names this directory and never creates it, so its existence would prove
        // that the client got as far as opening its store.
        QVERIFY2(!QFileInfo::exists(sandbox.dataDir()), "the local store was opened");
    }

    // The first login of a number registers it, a later one finds the account. Neither the
    // code nor the token shows anywhere, not even in the full log, and the token is never
    // written to the local store.
    void loginTellsNewFromExistingAccount() {
        const CliSandbox sandbox;
        // Both rounds use the same sandbox and number. The service remembers the account from the
        // first round, so the second must print "login" instead of "registered".
        for (const char* expected : {"registered", "login"}) {
            const CliRun sent = sandbox.run({"--verbose", "send-code", "13800000000"});
            VERIFY_RUN(sent, 0);
            const CliRun login =
                sandbox.run({"--verbose", "login", "13800000000", CliSandbox::smsCode});
            VERIFY_RUN(login, 0);
            QVERIFY2(login.out.startsWith(QLatin1String(expected)), qPrintable(login.out));
            // The phone number does not contain the digits of the code, so logging the number
            // cannot trip this check. The token itself is unknown here, so the words that would
            // surround it are searched for.
            for (const QString& text : {sent.out, sent.err, login.out, login.err})
                QVERIFY2(!text.contains(CliSandbox::smsCode) && !text.contains("access_token") &&
                             !text.contains("Bearer"),
                         qPrintable(text));
        }
        QVERIFY2(!anyFileContains(sandbox.dataDir(), "access_token"), "token in the local store");
    }

    // `service` selects the address the client is given, and `toast` must match the last error
    // line exactly, including the number some messages end with.
    void failuresPrintTheToastText_data() {
        QTest::addColumn<QString>("service"); // "dev", "wrong root", "closed"
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("toast");
        QTest::newRow("login required (403)")
            << "dev" << QStringList{"get", "profile"} << QStringLiteral("请先登录");
        QTest::newRow("service down") << "closed" << QStringList{"get", "about"}
                                      << QStringLiteral("网络不给力，请稍后重试 100002");
        QTest::newRow("wrong API root (HTTP 404)")
            << "wrong root" << QStringList{"get", "about"}
            << QStringLiteral("访问地址异常，请稍后重试 404");
        // The request itself succeeds here and the failure arrives within the stream, so it must
        // still turn into exit code 1 and a plain error line.
        QTest::newRow("failure inside the answer stream")
            << "dev" << QStringList{"chat", "/error"}
            << QStringLiteral("演示: 回答中途出错, 请稍后重试");
        QTest::newRow("picture that is not there")
            << "dev" << QStringList{"feedback", "好用", "/nonexistent/picture.png"}
            << QStringLiteral("无法读取文件: /nonexistent/picture.png");
        QTest::newRow("session that is not there")
            << "dev" << QStringList{"chat", "--session", "99", "hi"}
            << QStringLiteral("会话不存在: 99");
    }

    void failuresPrintTheToastText() {
        QFETCH(QString, service);
        QFETCH(QStringList, arguments);
        QFETCH(QString, toast);
        const CliSandbox sandbox;
        // "dev" is the working address, "wrong root" reaches the same service under a path it does
        // not serve, and "closed" goes to port 1 of the loopback, where no service is expected to
        // listen.
        const QString baseUrl = service == "dev" ? sandbox.apiUrl()
                                : service == "wrong root"
                                    ? sandbox.origin() + "/nowhere"
                                    : QStringLiteral("http://127.0.0.1:1/api");
        const CliRun run = sandbox.runBare(
            QStringList{"--base-url", baseUrl, "--data-dir", sandbox.dataDir()} + arguments);
        VERIFY_RUN(run, 1);
        // Only the last line is compared, because standard error may hold other output before the
        // failure's text.
        QCOMPARE(run.lastErrorLine(), toast);
        QVERIFY2(!run.out.contains(toast), "the failure went to standard output");
    }

    // `firstKey` checks the order of the fields: the ordered JSON type keeps keys as they were
    // read, where the default type would sort them.
    void getPrintsRecordsInTheirWritersForm_data() {
        QTest::addColumn<QString>("what");
        QTest::addColumn<bool>("isList");
        QTest::addColumn<QString>("firstKey");
        QTest::newRow("prompts") << "prompts" << true << "id";
        QTest::newRow("templates") << "templates" << true << "id";
        QTest::newRow("banner") << "banner" << false << "id";
        QTest::newRow("about") << "about" << false << "title";
        QTest::newRow("upgrade") << "upgrade" << false << "version";
    }

    void getPrintsRecordsInTheirWritersForm() {
        QFETCH(QString, what);
        QFETCH(bool, isList);
        QFETCH(QString, firstKey);
        const CliSandbox sandbox;
        const CliRun run = sandbox.run({"get", what});
        VERIFY_RUN(run, 0);
        // Parsing without exceptions lets the next check show the raw output when it is not JSON.
        const Json printed = Json::parse(run.out.toStdString(), nullptr, false);
        QVERIFY2(!printed.is_discarded(), qPrintable(run.out));
        // The kind must be settled before a record is taken: at(0) below throws when the value is
        // not an array, and also when the list is empty.
        QCOMPARE(printed.is_array(), isList);
        const Json& record = isList ? printed.at(0) : printed;
        QVERIFY(record.is_object() && !record.empty());
        QCOMPARE(QString::fromStdString(record.begin().key()), firstKey);
        // Indented by two, texts as they are (not \u escapes), one line break at the end.
        QCOMPARE(run.out, QString::fromStdString(printed.dump(2)) + u'\n');
    }

    // Every streamed line carries the whole text so far; what is printed adds up to the last one.
    void answersArePrintedAsTheyGrow_data() {
        // Both commands that stream an answer go through the same check. The create row fills the
        // fields of template 1 with FIELD=VALUE arguments.
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("chat") << QStringList{"chat", "你好, 来段 python 代码"};
        QTest::newRow("create") << QStringList{"create", "1", "done=写完登录页", "tone=轻松"};
    }

    void answersArePrintedAsTheyGrow() {
        QFETCH(QStringList, arguments);
        const CliSandbox sandbox;
        // --verbose brings the streamed lines into standard error, which gives the test the
        // service's own text to compare with. Standard output must hold the answer alone.
        const CliRun run = sandbox.run(QStringList{"--verbose"} + arguments);
        VERIFY_RUN(run, 0);
        const QList<Json> lines = streamedLines(run.err);
        // More than two lines are required, so that the answer really grew in steps. A single
        // complete line would satisfy the comparison below without testing that.
        QVERIFY2(lines.size() > 2, qPrintable(run.err));
        const Json& last = lines.last()["data"];
        // If the client printed each line's whole text instead of the added part, the output would
        // repeat itself: "a", "ab" would come out as "aab" instead of "ab".
        QCOMPARE(run.out, textOf(last["text"]) + u'\n');
    }

    // A service that compresses its streams, as a proxy in front of it may: the long answer's
    // lines inflate far past what a ratio check would let through, and it arrives whole.
    void longAnswerThroughACompressingServiceArrivesWhole() {
        const CliSandbox sandbox(false, std::nullopt, [](devserver::ServerOptions& options) {
            options.gzipStreams = true;
        });
        const CliRun run = sandbox.run({"--verbose", "chat", "/long"});
        VERIFY_RUN(run, 0);
        const QList<Json> lines = streamedLines(run.err);
        // Line count and text length are both checked, so a short answer cannot pass as the long
        // one this test is about.
        QVERIFY2(lines.size() > 1000, qPrintable(QString::number(lines.size())));
        const QString whole = textOf(lines.last()["data"]["text"]);
        QVERIFY(whole.size() > 10'000);
        QCOMPARE(run.out, whole + u'\n');
        // The service's log proves that gzip was really used. Without this check the test would
        // still pass if the option had no effect.
        const auto log = sandbox.serverLog();
        QVERIFY(std::any_of(log.begin(), log.end(), [](const std::string& line) {
            return line.find("bytes sent gzip") != std::string::npos;
        }));
    }

    // The development service in front of a model server: what the program shows of its
    // streamed deltas and of its failures.
    void answersFromAModelBehindTheService_data() {
        // `printed` is the exact standard output, and an empty `toast` marks the row that
        // succeeds.
        QTest::addColumn<FakeUpstream::Mode>("mode");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("printed");
        QTest::addColumn<QString>("toast");
        QTest::newRow("streamed deltas")
            << FakeUpstream::Mode::SmallSlices << 0 << QStringLiteral("你好，世界\n") << QString();
        // The text received before the error stays printed and its line is closed with a break, so
        // "你好\n" is expected along with exit code 1.
        QTest::newRow("error midway")
            << FakeUpstream::Mode::ErrorMidStream << 1 << QStringLiteral("你好\n")
            << QStringLiteral("模型服务出错: The server is overloaded");
        // The refusal is passed on with the key masked as ***, and nothing reaches standard output
        // because no answer ever began.
        QTest::newRow("key refused")
            << FakeUpstream::Mode::Unauthorized << 1 << QString()
            << QStringLiteral("模型服务拒绝了访问 (HTTP 401)，请检查密钥（取自 test）: "
                              "Incorrect API key provided: ***");
    }

    void answersFromAModelBehindTheService() {
        QFETCH(FakeUpstream::Mode, mode);
        QFETCH(int, exitCode);
        QFETCH(QString, printed);
        QFETCH(QString, toast);
        // The upstream is declared before the sandbox because the service needs its address.
        // Destruction runs in reverse, so the service is gone before the server it forwards to.
        const FakeUpstream upstream(mode);
        const CliSandbox sandbox(false, std::nullopt, forwardingTo(upstream.baseUrl()));
        const CliRun run = sandbox.run({"chat", "打个招呼"});
        VERIFY_RUN(run, exitCode);
        QCOMPARE(run.out, printed);
        if (!toast.isEmpty())
            QCOMPARE(run.lastErrorLine(), toast);
        // Checked in every row, since a key could slip into an ordinary answer as well as into an
        // error message.
        QVERIFY(!run.out.contains(FakeUpstream::apiKey) && !run.err.contains(FakeUpstream::apiKey));
    }

    void chatSendsTheSessionsAssistantAndRecentMessages() {
        const CliSandbox sandbox;
        const qint64 nowMs = QDateTime::currentMSecsSinceEpoch();
        // The list runs newest first, as seedSession takes it. The answer's time is cut to whole
        // seconds, so it may look up to 999 ms older than its question: 1700000000750 becomes
        // 1700000000. The order expected below is therefore that of the list. The last answer is
        // two hours old, to fall outside what counts as recent.
        const Json messages = Json::array({
            message("a2", "最近的回答", nowMs / 1000),
            message("__self__/q2", "最近的问题", nowMs),
            message("a1", "很久以前的回答", nowMs / 1000 - 2 * 3600),
        });
        seedSession(sandbox.dataDir(), 7, "你是一只猫", messages);
        // The answer to /echo shows what the service was sent, so the checks can read the prompt
        // and the messages out of standard output.
        const CliRun run = sandbox.run({"chat", "--session", "7", "/echo"});
        VERIFY_RUN(run, 0);
        QVERIFY2(run.out.contains("你是一只猫"), qPrintable(run.out));
        const qsizetype question = run.out.indexOf("最近的问题");
        // The first test is needed because a missing question gives -1, which is smaller than any
        // position. A missing answer also gives -1 and fails the second test.
        QVERIFY2(question >= 0 && question < run.out.indexOf("最近的回答"), qPrintable(run.out));
        QVERIFY2(!run.out.contains("很久以前"), qPrintable(run.out));
    }

    // The first exchange is stored like the program stores it, so the next run sends it along.
    void chatContinuesASessionWithItsContext() {
        const CliSandbox sandbox;
        // The session starts without messages, so whatever the second run sends along can only
        // come from what the first run stored.
        seedSession(sandbox.dataDir(), 4, "助手", Json::array());
        const CliRun first = sandbox.run({"chat", "--session", "4", "第一个问题"});
        VERIFY_RUN(first, 0);
        const QString firstAnswer = first.out.trimmed();
        QVERIFY(!firstAnswer.isEmpty());

        const CliRun second = sandbox.run({"chat", "--session", "4", "/echo"});
        VERIFY_RUN(second, 0);
        const qsizetype question = second.out.indexOf("第一个问题");
        QVERIFY2(question >= 0, qPrintable(second.out));
        const QString answerStart = firstAnswer.section(u'\n', 0, 0); // JSON escapes the breaks
        // The search starts at the question, so an answer placed before it, or none at all (-1),
        // fails. Together the checks demand the question first and its answer after it.
        QVERIFY2(second.out.indexOf(answerStart, question) > question, qPrintable(second.out));
    }

    // A chat with versions: the question goes with the version shown, Markdown tells it alone, and
    // JSON keeps the other one too.
    void chatAndExportFollowTheVersionShown() {
        const CliSandbox sandbox;
        const qint64 nowMs = QDateTime::currentMSecsSinceEpoch();
        // The version shown is the ordinary message in the list. The versions not shown hang on it
        // under "others", where each version is itself a list of messages, hence the two nested
        // arrays.
        Json shown = message("a2", "再问一次的回答", nowMs / 1000);
        shown["extension"] = {
            {"versions",
             {{"shown", 2},
              {"others",
               Json::array({Json::array({message("a1", "第一次的回答", nowMs / 1000)})})}}}};
        seedSession(sandbox.dataDir(), 8, "助手",
                    Json::array({shown, message("__self__/q1", "问题", nowMs)}));
        // The two answers differ in their opening words, so finding one text can never be mistaken
        // for finding the other.
        const CliRun chat = sandbox.run({"chat", "--session", "8", "/echo"});
        VERIFY_RUN(chat, 0);
        QVERIFY2(chat.out.contains("再问一次的回答") && !chat.out.contains("第一次的回答"),
                 qPrintable(chat.out));
        const CliRun markdown = sandbox.run({"export", "--session", "8"});
        VERIFY_RUN(markdown, 0);
        QVERIFY2(markdown.out.contains("再问一次的回答") && !markdown.out.contains("第一次的回答"),
                 qPrintable(markdown.out));
        // Only the presence of the hidden version is checked here, not its place in the JSON.
        const CliRun json = sandbox.run({"export", "--session", "8", "--format", "json"});
        VERIFY_RUN(json, 0);
        QVERIFY2(json.out.contains("第一次的回答"), qPrintable(json.out));
    }

    // A stored session goes out oldest first, to standard output or whole into a file.
    void exportWritesTheStoredSession_data() {
        // `options` go before the optional file name. The first row gives no --format, so it also
        // pins the default.
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<bool>("toFile");
        QTest::newRow("Markdown by default, to standard output") << QStringList{} << false;
        QTest::newRow("JSON to standard output") << QStringList{"--format", "json"} << false;
        QTest::newRow("Markdown into a file") << QStringList{"--format", "md"} << true;
        QTest::newRow("JSON into a file") << QStringList{"--format", "json"} << true;
    }
    void exportWritesTheStoredSession() {
        QFETCH(QStringList, options);
        QFETCH(bool, toFile);
        const CliSandbox sandbox;
        // Stored newest first with mixed units: brought to seconds, the four messages lie at
        // 1700000000, 100, 200 and 300 seconds after the first question. The export must turn the
        // list around.
        const Json messages = Json::array({
            message("a2", "```sh\necho 2\n```", 1700000300),
            message("__self__/q2", "第二个问题", 1700000200000),
            message("a1", "第一个回答", 1700000100),
            message("__self__/q1", "第一个问题", 1700000000000),
        });
        seedSession(sandbox.dataDir(), 5, "助手", messages);
        const QString file = QDir(sandbox.homePath()).filePath("out/chat.export");
        // The folder has to exist beforehand, because export does not create it; the "folder
        // missing" row below relies on that.
        QVERIFY(QDir().mkpath(QFileInfo(file).path()));
        const CliRun run = sandbox.run(QStringList{"export", "--session", "5"} + options +
                                       (toFile ? QStringList{file} : QStringList{}));
        VERIFY_RUN(run, 0);
        QString content = run.out;
        if (toFile) {
            // With a file name given, standard output stays empty, so a script never receives the
            // content twice.
            QVERIFY(run.out.isEmpty());
            QFile out(file);
            QVERIFY(out.open(QIODevice::ReadOnly));
            content = QString::fromUtf8(out.readAll());
        }
        if (options.contains("json")) {
            const Json json = Json::parse(content.toStdString());
            QStringList ids;
            for (const Json& m : json.at("messages"))
                ids << textOf(m.at("id"));
            // The ids alone prove the order: stored as a2, q2, a1, q1, they must come out as q1,
            // a1, q2, a2.
            QCOMPARE(ids, (QStringList{"__self__/q1", "a1", "__self__/q2", "a2"}));
            // Index 3 is the newest message after the reversal. Its line breaks must survive JSON
            // escaping and parsing unchanged.
            QCOMPARE(textOf(json.at("messages")[3].at("text")),
                     QStringLiteral("```sh\necho 2\n```"));
        } else {
            // Questions are written as quotes, marked by "> ". A position above 0 also requires
            // something in front of the first question.
            const qsizetype first = content.indexOf("> 第一个问题\n");
            QVERIFY2(first > 0, qPrintable(content));
            QVERIFY2(first < content.indexOf("第一个回答") &&
                         content.indexOf("第一个回答") < content.indexOf("> 第二个问题\n"),
                     qPrintable(content));
            // The fence must start its own line and stay unquoted, or a Markdown reader would not
            // show the answer as a code block.
            QVERIFY2(content.contains("\n```sh\necho 2\n```\n"), qPrintable(content));
        }
    }

    // Failures say what went wrong on standard error and leave nothing behind.
    void exportFailuresAreClear_data() {
        QTest::addColumn<QString>("session");
        QTest::addColumn<QString>("file"); // under the home folder; "" for standard output
        QTest::addColumn<QString>("problem");
        QTest::newRow("unknown session") << "99"
                                         << ""
                                         << "会话不存在: 99";
        QTest::newRow("folder missing") << "5"
                                        << "missing/chat.md"
                                        << "文件写入失败";
    }
    void exportFailuresAreClear() {
        QFETCH(QString, session);
        QFETCH(QString, file);
        QFETCH(QString, problem);
        const CliSandbox sandbox;
        // Session 5 exists in both rows. So 99 fails at the lookup, while the other row gets past
        // it and fails only when the file is written.
        seedSession(sandbox.dataDir(), 5, "助手", Json::array({message("a1", "回答", 1700000100)}));
        const QString path = file.isEmpty() ? QString() : QDir(sandbox.homePath()).filePath(file);
        const CliRun run = sandbox.run(QStringList{"export", "--session", session} +
                                       (path.isEmpty() ? QStringList{} : QStringList{path}));
        VERIFY_RUN(run, 1);
        QVERIFY2(run.lastErrorLine().contains(problem), qPrintable(run.err));
        QVERIFY(run.out.isEmpty());
        // The folder itself must still be missing, which rules out both a partial file and a
        // folder created on the way.
        if (!path.isEmpty())
            QVERIFY(!QFileInfo::exists(QFileInfo(path).path()));
    }

    void logoutClearsLocalDataOnlyWhenAsked_data() {
        QTest::addColumn<bool>("clearData");
        QTest::newRow("keep") << false;
        QTest::newRow("clear") << true;
    }

    void logoutClearsLocalDataOnlyWhenAsked() {
        QFETCH(bool, clearData);
        const CliSandbox sandbox;
        // An empty session is enough: the test only asks whether it can still be found after the
        // logout. Nobody is logged in, and logout must succeed all the same.
        seedSession(sandbox.dataDir(), 3, "助手", Json::array());
        const CliRun logout =
            sandbox.run(clearData ? QStringList{"logout", "--clear-data"} : QStringList{"logout"});
        VERIFY_RUN(logout, 0);
        const CliRun chat = sandbox.run({"chat", "--session", "3", "/echo"});
        // The exit code of the chat reveals what happened to the store: 0 when session 3 was kept,
        // 1 when it was cleared and the session is unknown.
        VERIFY_RUN(chat, clearData ? 1 : 0);
    }

    // Needs the keyring: the token saved by one run is read by the next.
    void loginLastsUntilLogout() {
        const CliSandbox sandbox(true);
        // Without the keyring the token would end with the process that logged in, and the next
        // run would fail for a reason this test is not about. So it is skipped, with the cause
        // shown.
        if (!sandbox.hasKeyring())
            QSKIP(qPrintable("no private keyring: " + sandbox.keyringProblem()));
        VERIFY_RUN(sandbox.login("13900000000"), 0);
        const CliRun profile = sandbox.run({"get", "profile"});
        VERIFY_RUN(profile, 0);
        // The number comes back from the service, so a match shows that the saved token was sent
        // and belongs to the right account.
        QCOMPARE(textOf(Json::parse(profile.out.toStdString())["mobile"]),
                 QStringLiteral("13900000000"));
        VERIFY_RUN(sandbox.run({"logout"}), 0);
        const CliRun after = sandbox.run({"get", "profile"});
        VERIFY_RUN(after, 1);
        // The same text as for a client that never logged in: logout must remove the token from
        // the keyring, not just from its own process.
        QCOMPARE(after.lastErrorLine(), QStringLiteral("请先登录"));
    }

    // Needs the keyring. An expired login (403) logs out like the program: the next command
    // carries no token, so the service asks for a login instead of calling it expired.
    void expiredLoginLogsOut() {
        const CliSandbox sandbox(true, std::chrono::seconds(1));
        if (!sandbox.hasKeyring())
            QSKIP(qPrintable("no private keyring: " + sandbox.keyringProblem()));
        VERIFY_RUN(sandbox.login("13700000000"), 0);
        // The wait of 1500 ms outlasts the one-second lifetime with half a second to spare.
        QTest::qWait(1500);
        const CliRun expired = sandbox.run({"get", "profile"});
        VERIFY_RUN(expired, 1);
        QCOMPARE(expired.lastErrorLine(), QStringLiteral("登录已过期, 请重新登录"));
        // The two messages tell the cases apart. If the expired token had stayed in the keyring,
        // this run would send it again and get the first message a second time.
        const CliRun after = sandbox.run({"get", "profile"});
        VERIFY_RUN(after, 1);
        QCOMPARE(after.lastErrorLine(), QStringLiteral("请先登录"));
    }

    // Each picture is uploaded first; the feedback carries the addresses the uploads returned.
    void feedbackCarriesTheUploadedPictures() {
        const CliSandbox sandbox;
        const QString picture = sandbox.homePath() + "/picture.png";
        QFile file(picture);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray::fromStdString(pngBytes()));
        // Closing writes out the buffered bytes; the client is another process and would otherwise
        // read a short or empty file.
        file.close();
        // The same picture is given twice, so the count of two below also shows that equal files
        // are not merged into one upload.
        VERIFY_RUN(sandbox.run({"feedback", "很好用", picture, picture}), 0);

        QFile stored(sandbox.serverDataDir() + "/feedback.jsonl");
        QVERIFY(stored.open(QIODevice::ReadOnly));
        const QByteArray lines = stored.readAll();
        // One line per feedback: two pictures must not lead to two entries.
        QVERIFY2(lines.count('\n') == 1, lines.constData());
        const Json entry = Json::parse(lines.toStdString());
        QCOMPARE(textOf(entry["content"]), QStringLiteral("很好用"));
        QCOMPARE(entry["images"].size(), size_t(2));
        for (const Json& url : entry["images"])
            QVERIFY2(textOf(url).startsWith(sandbox.origin()), url.dump().c_str());
    }

    // The rows differ only in the length of the key, 32 hexadecimal digits against 4, so the key
    // alone decides between success and failure.
    void testReportReachesTheCrashReportService_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("exitCode");
        QTest::newRow("taken") << "0123456789abcdef0123456789abcdef" << 0;
        QTest::newRow("address without a proper key") << "0123" << 1;
    }

    void testReportReachesTheCrashReportService() {
        QFETCH(QString, key);
        QFETCH(int, exitCode);
        const CliSandbox sandbox;
        // The key and an @ go in right after "://", before the host, and "/7" follows the port, so
        // the report's address points at the sandbox's own service.
        const QString address = sandbox.origin().replace("://", "://" + key + "@") + "/7";
        const CliRun run = sandbox.run({"send-test-report", address});
        VERIFY_RUN(run, exitCode);
        // Listing a folder that does not exist gives an empty list, so the failing row needs no
        // separate check for it.
        const QStringList stored =
            QDir(sandbox.serverDataDir() + "/crash_reports").entryList(QDir::Files);
        if (exitCode != 0) {
            QVERIFY(stored.isEmpty());
            return;
        }
        // Exactly one report may be stored, and its file name must be the text the client printed
        // plus ".envelope". That ties the printed id to what the service received.
        QCOMPARE(stored, QStringList{run.out.trimmed() + ".envelope"});
    }
};

// The tests need an event loop and processes but no windows, so this main creates a core
// application and runs without a display.
QTEST_GUILESS_MAIN(MireloCliTest)
#include "tst_mirelo_cli.moc"
