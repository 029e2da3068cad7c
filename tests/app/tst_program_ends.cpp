// The ends of the program while an answer streams in, and its frame built again in the other
// form: each over a real store, the ends in child runs of this test that are signalled or killed
// and then started again on the same data.
#include "../module_core/chat_fixture.h"
#include "app/startup.h"
#include "await_task.h"
#include "component_constant/resource/app_settings.h"
#include "component_data/data_source/local/app_paths.h"
#include "component_data/data_source/local/local_boxes.h"
#include "component_data/data_source/local/prefs/prefs.h"
#include "component_data/model/chat/message_versions.h"
#include "frame_probe.h"
#include "framework/orderly_quit.h"
#include "module_core/bloc/local/chat_bloc.h"
#include "module_core/chat/chats.h"

#include <QAbstractItemModel>
#include <QDirIterator>
#include <QProcess>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <cstdio>

namespace {

constexpr qint64 sessionId = 5;

// The answer's whole text after `records` streamed lines.
QString answerAfter(int records) {
    QString text;
    for (int i = 1; i <= records; ++i)
        text += QStringLiteral("第%1段回答。").arg(i);
    return text;
}

// A chat service whose answer grows by one line every 100 ms; with `hold` it stops before its
// end mark until released.
class SlowAnswer {
public:
    explicit SlowAnswer(int lines)
        : m_lines(lines) {
        m_server.routes().Post("/api/chat/send", [this](const httplib::Request&,
                                                        httplib::Response& res) {
            const std::string id = "a" + std::to_string(++m_answers); // each answer its own
            res.set_chunked_content_provider(
                "text/event-stream", [this, id](size_t, httplib::DataSink& sink) {
                    for (int i = 1; i <= m_lines; ++i) {
                        const std::string line =
                            answerLine(id.c_str(), answerAfter(i).toStdString().c_str()) + "\n";
                        sink.write(line.data(), line.size());
                        std::this_thread::sleep_for(std::chrono::milliseconds(100));
                    }
                    for (int i = 0; m_hold && i < 3000; ++i)
                        std::this_thread::sleep_for(std::chrono::milliseconds(10));
                    const std::string end =
                        answerLine(id.c_str(), answerAfter(m_lines).toStdString().c_str(), true) +
                        "\n";
                    sink.write(end.data(), end.size());
                    sink.done();
                    return true;
                });
        });
        m_server.start();
        AppSettings::overrideForTest(QStringLiteral("ServiceBaseUrl"), m_server.baseUrl());
    }
    ~SlowAnswer() { m_hold = false; }
    void hold(bool on) { m_hold = on; }

private:
    const int m_lines;
    std::atomic<bool> m_hold{false};
    std::atomic<int> m_answers{0};
    ScriptedServer m_server;
};

void say(const QByteArray& line) {
    std::fputs(line.constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

// The lines a child run said, as they come.
class ChildRun {
public:
    ChildRun(const QString& dataDir, const QString& function) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("MIRELO_END_CHILD"), QStringLiteral("1"));
        env.insert(QStringLiteral("MIRELO_DATA"), dataDir);
        m_process.setProcessEnvironment(env);
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(QCoreApplication::applicationFilePath(), {function});
    }
    // Waits for a line beginning with `prefix` (the child's own lines, not the test log's).
    QByteArray waitFor(const QByteArray& prefix) {
        for (int turns = 0; turns < 400; ++turns) {
            while (m_process.canReadLine()) {
                const QByteArray line = m_process.readLine().trimmed();
                if (line.startsWith(prefix))
                    return line;
            }
            if (!m_process.waitForReadyRead(50) && m_process.state() == QProcess::NotRunning &&
                !m_process.canReadLine())
                return {};
        }
        return {};
    }
    void signal(int signal) { ::kill(pid_t(m_process.processId()), signal); }
    bool finished() { return m_process.waitForFinished(20000); }
    QProcess& process() { return m_process; }

private:
    QProcess m_process;
};

QStringList lockFiles(const QString& dir) {
    QStringList found;
    QDirIterator it(dir, {QStringLiteral("*.lock")}, QDir::Files | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        found << it.next();
    return found;
}

// The chat item of the window (a ChatScreen page or a ChatDest pane) that shows `chat`.
QQuickItem* viewOf(QQuickItem* from, ChatBLoC* chat, const char* type) {
    for (QQuickItem* child : from->childItems()) {
        if (QByteArray(child->metaObject()->className()).startsWith(type) &&
            child->property("chat").value<ChatBLoC*>() == chat)
            return child;
        if (QQuickItem* found = viewOf(child, chat, type))
            return found;
    }
    return nullptr;
}
} // namespace

class ProgramEndsTest : public QObject {
    Q_OBJECT
    QTemporaryDir m_data;
    bool m_child = !qEnvironmentVariableIsEmpty("MIRELO_END_CHILD");

private slots:
    void initTestCase() {
        QVERIFY(m_data.isValid());
        AppPaths::overrideDataDirectoryForTest(qEnvironmentVariable("MIRELO_DATA", m_data.path()));
        openPersistedValues();
    }

    // Child run: asks for a long answer and follows it until a signal ends the program, then
    // ends the way the program does after its event loop.
    void answerChild() {
        if (!m_child)
            QSKIP("a child run of endsOfTheProgram");
        awaitTask(initComponentData());
        awaitTask(initModuleCore());
        SlowAnswer service(45);
        OrderlyQuit orderlyQuit;
        ChatBLoC* chat = Chats::instance()->open(
            {{QStringLiteral("id"), sessionId}, {QStringLiteral("title"), QStringLiteral("聊天")}},
            QStringLiteral("/long 测试"));
        int records = 0;
        auto* messages = chat->property("messages").value<QAbstractItemModel*>();
        auto seen = [&] {
            const MessageResultDO& newest = chat->messageList().value()->first();
            if (newest.isFromMe())
                return;
            if (newest.isFinished())
                say("finished");
            else
                say("record " + QByteArray::number(++records));
        };
        connect(messages, &QAbstractItemModel::dataChanged, this, seen);
        connect(messages, &QAbstractItemModel::rowsInserted, this, seen);
        QEventLoop loop;
        connect(&orderlyQuit, &OrderlyQuit::quitRequested, &loop, &QEventLoop::quit);
        loop.exec();
        settleBeforeQuit();
        LocalBoxes::closeAll();
        say("ended");
    }

    // Child run: a chat whose finished answer is asked again, followed until a signal ends the
    // program. It says "stand-in" once the new version shows, before its first words.
    void askAgainChild() {
        if (!m_child)
            QSKIP("a child run of endsWhileAskingAgain");
        awaitTask(initComponentData());
        awaitTask(initModuleCore());
        SlowAnswer service(45);
        OrderlyQuit orderlyQuit;
        MessageResultDO first =
            storedMessage(QStringLiteral("a0"), QStringLiteral("第一个回答"), 1);
        MessageResultDO asked = MessageResultDO::fromMe(QStringLiteral("/long 测试"), {});
        SessionDO session = SessionDO::newSession({.sessionId = sessionId});
        session.lastSendMessage = asked.text;
        session.lastReceiveMessage = first.text;
        session.messageCount = 1;
        awaitTask(Prefs::instance().updateSessionList({session}));
        ValueStore::current()->writeAndWait(ChatBLoC::messageListPrefix +
                                                QString::number(sessionId),
                                            MessageResultDO::toJsonList({first, asked}));
        ChatBLoC* chat = Chats::instance()->open(
            {{QStringLiteral("id"), sessionId}, {QStringLiteral("title"), QStringLiteral("聊天")}});
        int records = 0;
        auto* messages = chat->property("messages").value<QAbstractItemModel*>();
        auto seen = [&] {
            const MessageResultDO& newest = chat->messageList().value()->first();
            if (newest.text->isEmpty())
                say("stand-in");
            else if (newest.isFinished())
                say("finished");
            else if (newest.id != first.id)
                say("record " + QByteArray::number(++records));
        };
        connect(messages, &QAbstractItemModel::dataChanged, this, seen);
        connect(messages, &QAbstractItemModel::rowsInserted, this, seen);
        chat->regenerate(0);
        QEventLoop loop;
        connect(&orderlyQuit, &OrderlyQuit::quitRequested, &loop, &QEventLoop::quit);
        loop.exec();
        settleBeforeQuit();
        LocalBoxes::closeAll();
        say("ended");
    }

    // Child run: a new start on the data, telling what the chat holds.
    void inspectChild() {
        if (!m_child)
            QSKIP("a child run of endsOfTheProgram");
        awaitTask(initComponentData());
        awaitTask(initModuleCore());
        Json result = Json::object();
        const std::optional<Json> list =
            ValueStore::current()->read(ChatBLoC::messageListPrefix + QString::number(sessionId));
        result["messages"] = list ? *list : Json::array();
        const std::optional<SessionDO> session = Prefs::instance().getSession(sessionId);
        result["session"] = session ? session->toJson() : Json();
        LocalBoxes::closeAll();
        say("result " + QByteArray::fromStdString(result.dump()));
    }

    // Every end of the program while an answer streams leaves, for the next start, the question
    // and the answer as far as it came, marked interrupted; an answer that had its end mark
    // comes back whole.
    void endsOfTheProgram_data() {
        QTest::addColumn<int>("signal");
        QTest::addColumn<QByteArray>("trigger");
        QTest::newRow("SIGTERM about 1 s in") << int(SIGTERM) << QByteArray("record 10");
        QTest::newRow("SIGTERM about 3 s in") << int(SIGTERM) << QByteArray("record 30");
        QTest::newRow("SIGTERM just after the end mark") << int(SIGTERM) << QByteArray("finished");
        QTest::newRow("SIGINT about 1 s in") << int(SIGINT) << QByteArray("record 10");
        QTest::newRow("SIGHUP about 1 s in") << int(SIGHUP) << QByteArray("record 10");
        QTest::newRow("SIGKILL about 1 s in") << int(SIGKILL) << QByteArray("record 10");
        QTest::newRow("SIGKILL about 3 s in") << int(SIGKILL) << QByteArray("record 30");
        QTest::newRow("SIGKILL just after the end mark") << int(SIGKILL) << QByteArray("finished");
    }
    void endsOfTheProgram() {
        if (m_child)
            QSKIP("the parent run only");
        QFETCH(int, signal);
        QFETCH(QByteArray, trigger);
        QTemporaryDir data;
        {
            ChildRun run(data.path(), QStringLiteral("answerChild"));
            QVERIFY2(!run.waitFor(trigger).isEmpty(), trigger.constData());
            run.signal(signal);
            if (signal != SIGKILL) {
                QVERIFY(!run.waitFor("ended").isEmpty());
                QVERIFY(run.finished());
                QCOMPARE(run.process().exitStatus(), QProcess::NormalExit);
                QCOMPARE(lockFiles(data.path()), QStringList()); // the boxes were closed
            } else {
                QVERIFY(run.finished());
            }
        }
        ChildRun next(data.path(), QStringLiteral("inspectChild"));
        const QByteArray result = next.waitFor("result ");
        QVERIFY(next.finished());
        QVERIFY(!result.isEmpty());
        const Json shown = Json::parse(result.mid(7).toStdString());
        const QList<MessageResultDO> messages = MessageResultDO::fromJsonList(shown["messages"]);
        QCOMPARE(messages.size(), 2);
        const MessageResultDO& answer = messages.at(0);
        const MessageResultDO& question = messages.at(1);
        QCOMPARE(question.text, QStringLiteral("/long 测试"));
        QVERIFY(question.isFromMe());
        const QString text = answer.text.value_or(QString());
        const QString whole = answerAfter(45);
        if (trigger == "finished") {
            QCOMPARE(text, whole);
            QVERIFY(answer.isFinished());
            QVERIFY(!answer.earlyEnd());
        } else {
            QVERIFY2(!text.isEmpty() && whole.startsWith(text), qPrintable(text));
            QVERIFY(!answer.isFinished());
            QCOMPARE(answer.earlyEnd(), std::optional(MessageResultDO::EarlyEnd::interrupted));
            // Told to end, the program keeps all that it had shown.
            if (signal != SIGKILL)
                QVERIFY2(text.size() >= answerAfter(trigger.mid(7).toInt()).size(),
                         qPrintable(text));
        }
        // The chat is listed with its exchange counted once.
        const SessionDO session = SessionDO::fromJson(shown["session"]);
        QCOMPARE(session.lastSendMessage, QStringLiteral("/long 测试"));
        QCOMPARE(session.lastReceiveMessage, text);
        QCOMPARE(session.messageCount, std::optional<qint64>(1));
    }

    // An answer asked again, ended by the program's end at any point: the next start shows the
    // new version as far as it came (marked interrupted unless finished), the earlier one kept
    // whole beside it, and the summary counting each answer once.
    void endsWhileAskingAgain_data() {
        QTest::addColumn<int>("signal");
        QTest::addColumn<QByteArray>("trigger");
        QTest::newRow("SIGKILL before its first words") << int(SIGKILL) << QByteArray("stand-in");
        QTest::newRow("SIGKILL about 1 s in") << int(SIGKILL) << QByteArray("record 10");
        QTest::newRow("SIGKILL just after the end mark") << int(SIGKILL) << QByteArray("finished");
        QTest::newRow("SIGTERM about 1 s in") << int(SIGTERM) << QByteArray("record 10");
    }
    void endsWhileAskingAgain() {
        if (m_child)
            QSKIP("the parent run only");
        QFETCH(int, signal);
        QFETCH(QByteArray, trigger);
        QTemporaryDir data;
        {
            ChildRun run(data.path(), QStringLiteral("askAgainChild"));
            QVERIFY2(!run.waitFor(trigger).isEmpty(), trigger.constData());
            run.signal(signal);
            QVERIFY(run.finished());
        }
        ChildRun next(data.path(), QStringLiteral("inspectChild"));
        const QByteArray result = next.waitFor("result ");
        QVERIFY(next.finished());
        QVERIFY(!result.isEmpty());
        const Json shown = Json::parse(result.mid(7).toStdString());
        const QList<MessageResultDO> messages = MessageResultDO::fromJsonList(shown["messages"]);
        QCOMPARE(messages.size(), 2);
        const MessageResultDO& answer = messages.at(0);
        QCOMPARE(messages.at(1).text, QStringLiteral("/long 测试"));
        const QString text = answer.text.value_or(QString());
        QVERIFY2(answerAfter(45).startsWith(text), qPrintable(text));
        QCOMPARE(answer.isFinished(), trigger == "finished");
        QCOMPARE(answer.earlyEnd().has_value(), trigger != "finished");
        const message_versions::Place place = message_versions::placeOf(answer);
        QCOMPARE(place.index, 2);
        QCOMPARE(place.count, 2);
        const QList<MessageResultDO> earlier = message_versions::walked({answer}, -1);
        QCOMPARE(earlier.size(), 1);
        QCOMPARE(earlier.first().text, QStringLiteral("第一个回答"));
        QVERIFY(earlier.first().isFinished());
        const SessionDO session = SessionDO::fromJson(shown["session"]);
        QCOMPARE(session.lastReceiveMessage.value_or(QString()), text);
        QCOMPARE(session.messageCount, std::optional<qint64>(2));
    }

    // The window narrowed, then widened, while answers stream: each answer goes on in the same
    // chat, shown by the new form (a chat page, then the pane of the selected session), and
    // finishes there.
    void formChangeKeepsTheAnswerStreaming() {
        if (m_child)
            QSKIP("the parent run only");
        SlowAnswer service(3);
        Startup startup;
        awaitTask(startup.run());
        SessionDO selected = SessionDO::newSession({.sessionId = sessionId});
        selected.isSelected = true;
        awaitTask(Prefs::instance().updateSessionList({selected}));
        QQuickWindow* window = startup.window();
        QVERIFY(window);
        window->resize(1200, 700);
        QTRY_COMPARE(formShown(window), QStringLiteral("MireloDesktopApp"));
        QTRY_VERIFY(ChatBLoC::find(sessionId));
        ChatBLoC* chat = ChatBLoC::find(sessionId);
        QTRY_VERIFY(viewOf(window->contentItem(), chat, "ChatDest"));

        const QList<std::tuple<QSize, QString, const char*>> changes = {
            {{400, 800}, "MireloMobileApp", "ChatScreen"},
            {{1200, 700}, "MireloDesktopApp", "ChatDest"}};
        for (const auto& [size, form, view] : changes) {
            service.hold(true);
            chat->sendText(QStringLiteral("问") + form);
            QTRY_VERIFY(chat->isProcessing() && !chat->messageList().value()->first().isFromMe());
            window->resize(size);
            QTRY_COMPARE(formShown(window), form);
            // The views of the old form are gone: nothing of the script engine may take the chat.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            startup.engine().collectGarbage();
            QTRY_VERIFY2(viewOf(window->contentItem(), chat, view), view);
            QCOMPARE(ChatBLoC::find(sessionId), chat);
            QVERIFY(chat->isProcessing());
            service.hold(false);
            QTRY_VERIFY(!chat->isProcessing());
            const MessageResultDO answer = chat->messageList().value()->first();
            QVERIFY(answer.isFinished());
            QVERIFY(!answer.earlyEnd());
            QCOMPARE(answer.text, answerAfter(3));
            QVERIFY(viewOf(window->contentItem(), chat, view));
        }
    }
};

QTEST_MAIN(ProgramEndsTest)
#include "tst_program_ends.moc"
