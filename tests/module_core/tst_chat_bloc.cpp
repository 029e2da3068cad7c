/*
 * Drives a real ChatBLoC against a local HTTP server that streams scripted answer lines, and
 * checks what reaches the message list, the stored session, the log and the toasts. The server,
 * its data directory and the preferences are shared by the whole run, while openChat() gives a
 * test a chat with its own id. A test typically opens a chat, scripts the answer, sends a question
 * and waits for isProcessing() to drop, because a send can return while its answer is still
 * streaming. The script must be set before the send, since the service copies it when the request
 * arrives. Message lists run newest first, so row 0 is the latest message.
 */
#include "chat_fixture.h"
#include "component_data/data_source/local/prefs/prefs.h"
#include "component_data/data_source/remote/requester.h"
#include "framework/failure.h"
#include "framework/persist/value_store.h"
#include "framework/toasts.h"
#include "log_capture.h"
#include "module_core/bloc/local/chat_bloc.h"
#include "module_core/chat/chat_history.h"
#include "module_core/router/navigator.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace std::chrono_literals;

namespace {

// Newest first: answers "a<i>" at even positions, their questions just older, i minutes old.
QList<MessageResultDO> conversation(int count, int staleRow = -1) {
    QList<MessageResultDO> list;
    for (int i = 0; i < count; ++i) {
        // The "__self__/" prefix marks a question. Row 0 is the answer "a0" and row 1 its question
        // "__self__/q1", so a pair is an even row and the odd row after it.
        const QString id =
            i % 2 == 0 ? QStringLiteral("a%1").arg(i) : QStringLiteral("__self__/q%1").arg(i);
        // The stale row is dated 61 minutes back whatever its position, so the rows after it can
        // carry newer times than it does.
        list << storedMessage(id, QStringLiteral("m%1").arg(i), i == staleRow ? 61 : i);
    }
    return list;
}

// Keeps the order in which the request carried the messages, so a comparison checks the order as
// well as the choice.
QStringList contextTexts(const Json& body) {
    QStringList texts;
    for (const Json& m : body["context"])
        texts << QString::fromStdString(m["content"].get<std::string>());
    return texts;
}

PromptDO assistant(QList<PresetMessageDO> presets = {}) {
    PromptDO prompt;
    prompt.id = 7;
    prompt.content = QStringLiteral("你是翻译");
    prompt.avatar = QStringLiteral("http://old/avatar.png");
    // With no presets the optional stays unset instead of holding an empty list.
    if (!presets.isEmpty())
        prompt.presetMessages = presets;
    return prompt;
}

} // namespace

// Qt Test runs each private slot as a test; a slot ending in _data supplies rows, and the slot of
// the same name then runs once per row, with cleanup() after each run.
class ChatBlocTest : public QObject {
    Q_OBJECT
    std::unique_ptr<ChatService> m_service;
    // The chat under test. A test that disposes of it itself sets this back to null, so that
    // cleanup() does not dispose of it a second time.
    ChatBLoC* m_chat = nullptr;
    // Id of the next chat. Preferences and boxes outlive a single test, so a reused id would find
    // the session and messages of an earlier one.
    qint64 m_nextId = 1;

    // Messages are added after setUpMessageList() has bound the list to this id, and init() comes
    // last, when session and messages are both in place. Stored messages for the id must be
    // written before this call to be picked up.
    ChatBLoC* openChat(QList<MessageResultDO> messages = {},
                       std::optional<PromptDO> prompt = std::nullopt) {
        const qint64 id = m_nextId++;
        m_chat = ChatBLoC::of(id);
        m_chat->setUpSession(SessionDO::newSession({.sessionId = id, .systemPrompt = prompt}));
        m_chat->setUpMessageList();
        if (!messages.isEmpty())
            m_chat->messageList().add(messages);
        m_chat->init();
        return m_chat;
    }

    // The send as the screen starts it; failures come back to the test.
    void send(const QString& text) { awaitTask(m_chat->performSendText(text)); }
    // Reads the saved session, not the one the chat holds in memory. The summary is saved after
    // the answer ends, so callers wait for it with QTRY macros.
    std::optional<SessionDO> stored() { return Prefs::instance().getSession(m_chat->sessionId()); }

private slots:
    // One service serves the whole run: its constructor sets the data directory and opens the
    // boxes, which the tests then share.
    void initTestCase() { m_service = std::make_unique<ChatService>(); }

    // The service is released first, so that an answer kept open by `hang` ends now rather than
    // after its limit of 1000 waits of 10 ms, about 10 seconds.
    void cleanup() {
        m_service->release();
        if (m_chat) {
            m_chat->dispose();
            m_chat = nullptr;
        }
        // Gives the event loop one turn, so that work queued by the disposal runs before the next
        // test starts.
        QTest::qWait(0);
    }

    void contextAndQuestionText_data() {
        QTest::addColumn<int>("staleRow");
        QTest::addColumn<int>("quotedRow");
        QTest::addColumn<QStringList>("context");
        QStringList newest20;
        // Counts down from m19 to m0: in the list a higher number is older, while the request
        // wants the oldest first.
        for (int i = 19; i >= 0; --i)
            newest20 << QStringLiteral("m%1").arg(i);
        QTest::newRow("30 recent: the 20 newest, oldest first") << -1 << -1 << newest20;
        // Rows 3 to 29 are at most 29 minutes old, yet they are left out too: the context ends at
        // the first stale message instead of skipping it.
        QTest::newRow("third newest 61 minutes old: two") << 2 << -1 << QStringList{"m1", "m0"};
        // Row 4 is the answer m4 and row 5 its question m5. The newer rows 0 to 3 are not sent
        // along.
        QTest::newRow("a quote sends exactly its pair") << -1 << 4 << QStringList{"m5", "m4"};
    }
    void contextAndQuestionText() {
        QFETCH(int, staleRow);
        QFETCH(int, quotedRow);
        QFETCH(QStringList, context);
        openChat(conversation(30, staleRow), assistant());
        // The quote has to be made before the send, which uses it up; the last check of this test
        // sees it gone.
        if (quotedRow >= 0)
            m_chat->performQuoteMessage(m_chat->messageList().at(quotedRow));
        m_service->script({answerLine("r1", "好", true)});
        send(QStringLiteral(" 问题 "));
        QTRY_VERIFY(!m_chat->isProcessing());

        const Json body = m_service->lastBody();
        QCOMPARE(contextTexts(body), context);
        QCOMPARE(body["system_prompt"].get<std::string>(), std::string("你是翻译"));
        // Row 0 is now the answer r1, so the question sits at row 1, stored without its
        // surrounding spaces.
        QCOMPARE(m_chat->messageList().at(1).text, QStringLiteral("问题"));
        QVERIFY(!m_chat->quotedMessage().value()->has_value());
    }

    void attachmentGoesBeforeTheQuestion() {
        openChat();
        const CodeBlock code{.language = CodeLanguage::go,
                             .code = QStringLiteral("fmt.Println(1)")};
        m_chat->performAddCode(code);
        // The expected prompt is built before the send, because sending empties the chat's
        // attachment.
        const QString prompt = awaitTask(m_chat->attachment().value()->buildPrompt());
        m_service->script({answerLine("r1", "好", true)});
        send(QStringLiteral("解释 "));
        QTRY_VERIFY(!m_chat->isProcessing());
        // The service gets the body's texts trimmed at their ends.
        QCOMPARE(QString::fromStdString(m_service->lastBody()["text"].get<std::string>()),
                 prompt + QStringLiteral("\n解释"));
        // The attachment moves from the input to the question: the message keeps the code while
        // the chat's own attachment is cleared for the next one.
        QCOMPARE(m_chat->messageList().at(1).attachment().code->code, code.code);
        QVERIFY(m_chat->attachment().value()->isEmpty());
    }

    void streamedRecords_data() {
        QTest::addColumn<QStringList>("ids"); // "" for a record without id
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<int>("rowsInserted");
        QTest::addColumn<int>("rowsChanged");
        QTest::addColumn<QString>("summary");
        // Two insertions are the question and the first record; the two changes are the second and
        // third records. Each record carries the whole text so far, so it replaces the text
        // instead of being appended.
        QTest::newRow("three records with one id grow one answer")
            << QStringList{"a1", "a1", "a1"} << QStringList{"一", "一二", "一二三"}
            << QStringList{"一二三", "问题"} << 2 << 2 << "一二三";
        // Three insertions are the question and two separate records; with no id to match, nothing
        // is updated in place.
        QTest::newRow("records without id are added each time")
            << QStringList{"", ""} << QStringList{"x", "y"} << QStringList{"y", "x", "问题"} << 3
            << 0 << ""; // they count as questions, so no answer is summarised
    }
    void streamedRecords() {
        QFETCH(QStringList, ids);
        QFETCH(QStringList, texts);
        QFETCH(QStringList, shown);
        QFETCH(int, rowsInserted);
        QFETCH(int, rowsChanged);
        QFETCH(QString, summary);
        openChat();
        std::vector<std::string> lines;
        for (int i = 0; i < ids.size(); ++i) {
            const std::string id = ids[i].toStdString();
            // A null id leaves the "id" field out of the line altogether. The last record carries
            // the finish reason, without which the answer would count as broken off.
            lines.push_back(answerLine(id.empty() ? nullptr : id.c_str(),
                                       texts[i].toStdString().c_str(), i == ids.size() - 1));
        }
        m_service->script(lines);
        QAbstractItemModel* model = m_chat->messageList().model();
        // The spies start after openChat(), so they count just the rows of this send.
        QSignalSpy inserted(model, &QAbstractItemModel::rowsInserted);
        QSignalSpy changed(model, &QAbstractItemModel::dataChanged);
        QSignalSpy reset(model, &QAbstractItemModel::modelReset);
        send(QStringLiteral("问题"));
        QTRY_VERIFY(!m_chat->isProcessing());
        QCOMPARE(shownTexts(m_chat), shown);
        QCOMPARE(inserted.count(), rowsInserted);
        QCOMPARE(changed.count(), rowsChanged);
        // A reset would make the views rebuild their rows; a growing answer must arrive as
        // insertions and changes.
        QCOMPARE(reset.count(), 0);
        QTRY_VERIFY(stored().has_value());
        QCOMPARE(stored()->lastReceiveMessageText(), summary);
        QCOMPARE(stored()->lastSendMessage, QStringLiteral("问题"));
        // The count goes up by one for the send, although the list holds two or three messages.
        QCOMPARE(stored()->messageCount, 1);
    }

    void stopKeepsThePartialAnswer() {
        openChat();
        // The line has no finish reason and the connection stays open, so the answer is still
        // under way when it is stopped.
        m_service->script({answerLine("a1", "部分")}, /*hang=*/true);
        LogCapture log;
        send(QStringLiteral("问题"));
        // Waits for the question and the partial answer; stopping earlier could leave no text to
        // keep.
        QTRY_COMPARE(m_chat->messageList().size(), 2);
        QVERIFY(m_chat->isProcessing());
        m_chat->performStopGenerate();
        QTRY_VERIFY(!m_chat->isProcessing());
        // Ended, so never shown as still being written.
        QCOMPARE(m_chat->messageList().at(0).displayText(), QStringLiteral("部分"));
        QTRY_COMPARE(stored()->lastReceiveMessage, QStringLiteral("部分"));
        // The stop ends the running task with an exception, which is logged as a warning but not
        // shown.
        QVERIFY(log.contains(QtWarningMsg, QStringLiteral("发生未处理异常")));
        QVERIFY(!Toasts::instance()->visible()); // a stop is not an error to show
    }

    // Answers whose stream breaks or ends early keep what arrived, are marked interrupted (never
    // finished) and are told to the user; cut bodies are tried many times, since the network
    // layer notices such a cut only now and then.
    void brokenAnswers_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("runs");
        QTest::addColumn<QString>("toast"); // its beginning
        QTest::addColumn<bool>("partial");  // whether an answer came before the break
        QTest::newRow("connection refused") << "refused" << 1 << "网络不给力，请稍后重试" << false;
        // Text arrives and then nothing more, while the connection stays open; the idle time-out
        // has to end the answer.
        QTest::newRow("quiet for longer than the idle time-out")
            << "quiet" << 1 << "网络连接超时，请稍后重试" << true;
        QTest::newRow("chunked body cut at a line boundary")
            << "chunked" << 12 << "网络不给力，请稍后重试" << true;
        QTest::newRow("body shorter than its Content-Length")
            << "length" << 12 << "网络不给力，请稍后重试" << true;
        // The HTTP body ends properly here, but without a finish reason the answer still counts as
        // interrupted and gets the network message.
        QTest::newRow("answer without a finish reason")
            << "unfinished" << 1 << "网络不给力，请稍后重试" << true;
    }
    void brokenAnswers() {
        QFETCH(QString, how);
        QFETCH(int, runs);
        QFETCH(QString, toast);
        QFETCH(bool, partial);
        openChat();
        // The rows "refused", "quiet" and "unfinished" use a whole body; their break comes from
        // the address, the silence or the missing finish reason.
        const auto ending = how == "chunked"  ? ChatService::Ending::cutChunked
                            : how == "length" ? ChatService::Ending::shortOfLength
                                              : ChatService::Ending::whole;
        // Nothing is expected to listen on port 1, so the connection fails before an answer can
        // start.
        if (how == "refused")
            AppSettings::overrideForTest(QStringLiteral("ServiceBaseUrl"),
                                         QStringLiteral("http://127.0.0.1:1/api"));
        // 300 ms is far below the 10 seconds for which the service holds a hanging answer, so the
        // time-out strikes first.
        if (how == "quiet")
            Requester::instance().overrideStreamIdleTimeoutForTest(300ms);
        for (int run = 0; run < runs; ++run) {
            const std::string id = "a" + std::to_string(run); // each run answers anew
            m_service->script({answerLine(id.c_str(), "前半"), answerLine(id.c_str(), "前半句")},
                              /*hang=*/how == "quiet", ending);
            // New spies for each run, so the count of one failure below belongs to this run alone.
            QSignalSpy toasts(Toasts::instance(), &Toasts::currentChanged);
            QSignalSpy failed(m_chat, &ChatBLoC::answerFailed);
            // A broken stream does not make the send throw, not even a refused connection; it is
            // reported through answerFailed and a toast.
            send(QStringLiteral("问题"));
            QTRY_VERIFY(!m_chat->isProcessing());
            QCOMPARE(failed.size(), 1);
            QVERIFY(!toasts.isEmpty());
            QVERIFY2(Toasts::instance()->text().startsWith(toast),
                     qPrintable(Toasts::instance()->text()));
            const MessageResultDO newest = m_chat->messageList().at(0);
            if (!partial) {
                // With no text received, no empty answer is added, so the question stays the
                // newest row.
                QCOMPARE(newest.text, QStringLiteral("问题"));
                continue;
            }
            QCOMPARE(newest.text, QStringLiteral("前半句"));
            QCOMPARE(newest.earlyEnd(), MessageResultDO::EarlyEnd::interrupted);
            // The message keeps the reason the user was shown, so the list and the toast agree.
            QCOMPARE(newest.endReason(), Toasts::instance()->text());
            QTRY_COMPARE(stored()->lastReceiveMessageText(), QStringLiteral("前半句"));
        }
        // Both overrides are global. Left in place, they would send later tests to port 1 or end
        // their answers after 300 ms of silence.
        Requester::instance().overrideStreamIdleTimeoutForTest(Requester::streamIdleTimeout);
        AppSettings::overrideForTest(QStringLiteral("ServiceBaseUrl"), m_service->baseUrl());
    }

    void malformedMiddleLineIsSkipped() {
        openChat();
        // The second line is not JSON at all; the third parses but is a list, not an object. Both
        // are skipped with a warning each, hence the count of 2, and the finished line after them
        // still completes the answer.
        m_service->script({answerLine("a1", "一"), "不是 JSON", R"(["also","not"])",
                           answerLine("a1", "一二", true)});
        QSignalSpy failed(m_chat, &ChatBLoC::answerFailed);
        LogCapture log;
        send(QStringLiteral("问题"));
        QTRY_VERIFY(!m_chat->isProcessing());
        QCOMPARE(shownTexts(m_chat), (QStringList{"一二", "问题"}));
        // No early end: skipped lines do not turn a finished answer into an interrupted one.
        QCOMPARE(m_chat->messageList().at(0).earlyEnd(), std::nullopt);
        QCOMPARE(failed.size(), 0);
        QCOMPARE(log.count(QtWarningMsg, QStringLiteral("跳过不是 JSON 对象的流数据行")), 2);
    }

    void stoppedAnswerIsMarkedStopped() {
        openChat();
        m_service->script({answerLine("a1", "部分")}, /*hang=*/true);
        send(QStringLiteral("问题"));
        QTRY_COMPARE(m_chat->messageList().size(), 2);
        m_chat->performStopGenerate();
        QTRY_VERIFY(!m_chat->isProcessing());
        QCOMPARE(m_chat->messageList().at(0).earlyEnd(), MessageResultDO::EarlyEnd::stopped);
        // A stop by the user carries no reason, unlike an interrupted answer, which keeps the
        // toast's text.
        QCOMPARE(m_chat->messageList().at(0).endReason(), std::nullopt);
    }

    void serviceErrorInTheStreamIsShown() {
        openChat();
        // The error comes as a line of an ordinary response, so it is found by reading the stream,
        // not from the HTTP status.
        m_service->script({R"({"error":{"code":"500","message":"服务忙"}})"});
        send(QStringLiteral("问题"));
        QTRY_VERIFY(!m_chat->isProcessing());
        QTRY_COMPARE(Toasts::instance()->text(), QStringLiteral("服务忙"));
        QCOMPARE(shownTexts(m_chat), QStringList{"问题"});
    }

    // The session's preview pairs the question with its own answer, or with none.
    void failedQuestionIsNotPairedWithAnOlderAnswer() {
        openChat(conversation(2));
        m_service->script({R"({"error":{"code":"500","message":"服务忙"}})"});
        send(QStringLiteral("新问题"));
        QTRY_VERIFY(!m_chat->isProcessing());
        QTRY_COMPARE(stored()->lastSendMessage, QStringLiteral("新问题"));
        // The list still holds the older answer m0, but that one belongs to the question m1, so
        // the preview's answer stays empty.
        QCOMPARE(stored()->lastReceiveMessage, QString());
    }

    // Logged out there is no login to renew: the user is asked to log in and shown how.
    void loginNeededWhileLoggedOut() {
        awaitTask(Prefs::instance().logout()); // the keyring is shared with earlier tests
        openChat();
        // A plain object takes the place of the screen stack; the navigation is read from
        // pushRequested instead of from an opened screen.
        QObject stack;
        Navigator::instance()->attach(&stack);
        QSignalSpy pushed(Navigator::instance(), &Navigator::pushRequested);
        m_service->script({R"({"error":{"code":"403","message":"登录已过期, 请重新登录"}})"});
        send(QStringLiteral("问题"));
        QTRY_VERIFY(!m_chat->isProcessing());
        // The service's own message about an expired login is replaced, because a user who is
        // logged out has no login that could expire.
        QTRY_COMPARE(Toasts::instance()->text(), QStringLiteral("请先登录后再提问"));
        QCOMPARE(pushed.count(), 1);
        QCOMPARE(pushed.at(0).at(0).toString(), QStringLiteral("/user/login"));
        // Detached before `stack` goes out of scope, so the shared navigator is not left attached
        // to a destroyed object.
        Navigator::instance()->detach(&stack);
    }

    void refusedSends() {
        openChat();
        LogCapture log;
        m_chat->inputController()->setText(QStringLiteral("  \n "));
        send(QString()); // blank input: nothing but a warning
        awaitTask(m_chat->performSendText());
        // Two warnings for two calls: the empty text and the input field holding just spaces and a
        // line break.
        QCOMPARE(log.count(QtWarningMsg, QStringLiteral("未输入内容, 跳过发送消息")), 2);
        QVERIFY(!m_chat->isProcessing());
        QCOMPARE(m_chat->messageList().size(), 0);

        m_service->script({answerLine("a1", "慢")}, /*hang=*/true);
        send(QStringLiteral("第一"));
        try {
            send(QStringLiteral("第二"));
            QFAIL("a second send while the answer streams must fail");
        } catch (const TextFailure& failure) {
            QCOMPARE(failure.text(), ChatBLoC::refusedWhileProcessing);
        }
        QVERIFY(m_chat->isProcessing());
        // The oldest message is addressed from the end, because the first answer may or may not
        // have arrived by now: the list holds one or two rows.
        QCOMPARE(m_chat->messageList().at(m_chat->messageList().size() - 1).text,
                 QStringLiteral("第一"));
        QTRY_COMPARE(m_chat->messageList().size(), 2); // the question and the first answer
    }

    void unreadableAttachmentReturnsToIdle() {
        openChat();
        // Adding a missing file succeeds; the failure comes when the send tries to read it.
        m_chat->performAddFile(QStringLiteral("/no/such/file.txt"));
        m_chat->inputController()->setText(QStringLiteral("看看这个文件"));
        // Unlike a broken stream, this failure comes out of the send itself.
        QVERIFY_THROWS_EXCEPTION(TextFailure, awaitTask(m_chat->performSendText()));
        QVERIFY(!m_chat->isProcessing());
        QCOMPARE(m_chat->messageList().size(), 0);
        // Nothing is lost: the user can fix the attachment and send again.
        QVERIFY(m_chat->attachment().value()->file.has_value());
        QCOMPARE(m_chat->inputController()->text(), QStringLiteral("看看这个文件"));
    }

    // conversation(6) holds the questions m1, m3 and m5, newest first, at positions 0, 1 and 2,
    // with the answers m0, m2 and m4. A step of +1 goes to an older question.
    void switchHistory_data() {
        QTest::addColumn<int>("messages"); // conversation(n): questions at odd rows
        QTest::addColumn<QList<int>>("steps");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QVariant>("answer");
        QTest::newRow("+1 from the start: the newest question")
            << 6 << QList<int>{1} << "m1" << QVariant(QStringLiteral("m0"));
        // Counting the start as position -1, one step back gives -2, and adding the three
        // questions gives 1, which is m3.
        QTest::newRow("-1 from the start with three questions: position 1")
            << 6 << QList<int>{-1} << "m3" << QVariant(QStringLiteral("m2"));
        // The four steps visit positions 0, 1, 2 and then 0 again, so the input ends at m1.
        QTest::newRow("wraps around forwards")
            << 6 << QList<int>{1, 1, 1, 1} << "m1" << QVariant(QStringLiteral("m0"));
        // A conversation of one message is a lone answer, so there is no question to step to.
        QTest::newRow("no questions: absent, input untouched")
            << 1 << QList<int>{1} << "草稿" << QVariant();
        // Two steps up reach position 1, the next goes down to 0, and the last leaves the history
        // and restores the draft typed before.
        QTest::newRow("down past the newest gives the draft back")
            << 6 << QList<int>{1, 1, -1, -1} << "草稿" << QVariant();
    }
    void switchHistory() {
        QFETCH(int, messages);
        QFETCH(QList<int>, steps);
        QFETCH(QString, input);
        QFETCH(QVariant, answer);
        openChat(conversation(messages));
        m_chat->inputController()->setText(QStringLiteral("草稿"));
        QVariant last;
        // Keeps the result of the last step: the answer paired with the question now in the input,
        // or an invalid QVariant if there is none.
        for (int step : steps)
            last = m_chat->switchHistory(step);
        QCOMPARE(m_chat->inputController()->text(), input);
        QCOMPARE(last, answer);
    }

    void refreshSession_data() {
        QTest::addColumn<bool>("localPicture");
        QTest::addColumn<QString>("avatar");
        // The expected avatar is the assistant's old one, not the address passed in.
        QTest::newRow("a web address leaves the avatar") << false << "http://old/avatar.png";
        QTest::newRow("a local picture is uploaded") << true << "http://img/new.png";
    }
    void refreshSession() {
        QFETCH(bool, localPicture);
        QFETCH(QString, avatar);
        QTemporaryDir pictures;
        const QString picture = pictures.filePath(QStringLiteral("avatar.png"));
        QFile file(picture);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("png");
        // Closing the file writes its buffered bytes out, so the upload finds the content on disk.
        file.close();
        openChat({}, assistant());
        // Named first: GCC 12 destroys a conditional's temporary twice when it is passed by
        // value into a coroutine.
        const QString given = localPicture ? picture : QStringLiteral("https://x/y.png");
        awaitTask(m_chat->performRefreshSession(given, QStringLiteral("你是诗人"),
                                                QStringLiteral("新标题")));
        const SessionDO session = *stored();
        QCOMPARE(session.title, QStringLiteral("新标题"));
        QCOMPARE(session.systemPrompt->content, QStringLiteral("你是诗人"));
        QCOMPARE(session.systemPrompt->avatar, avatar);
        // The chat's own session may follow the stored one a little later, hence the wait.
        QTRY_COMPARE(m_chat->session().value()->title, QStringLiteral("新标题"));
    }

    void suggestionsPanel_data() {
        QTest::addColumn<bool>("presets");
        QTest::addColumn<int>("messages");
        QTest::addColumn<bool>("shown");
        QTest::newRow("empty chat with suggestions") << true << 0 << true;
        QTest::newRow("chat with messages") << true << 2 << false;
        QTest::newRow("no suggestions anywhere") << false << 0 << false;
    }
    void suggestionsPanel() {
        QFETCH(bool, presets);
        QFETCH(int, messages);
        QFETCH(bool, shown);
        PresetMessageDO preset;
        preset.id = 1;
        preset.message = QStringLiteral("讲个笑话");
        openChat(conversation(messages),
                 assistant(presets ? QList<PresetMessageDO>{preset} : QList<PresetMessageDO>{}));
        // The panel starts hidden even when it is due to appear; it comes up after the delay.
        QCOMPARE(*m_chat->showPresetMessage().value(), false);
        // The rows that expect no panel wait as well, otherwise they would pass simply because the
        // delay had not run out.
        QTest::qWait(ChatBLoC::presetPanelDelayMs + 50);
        QCOMPARE(*m_chat->showPresetMessage().value(), shown);
    }

    // Three stored messages, the middle one unreadable: the others stay, also after a new chat.
    void unreadableStoredMessageIsSkipped_data() {
        QTest::addColumn<QString>("bad");
        QTest::newRow("detail that is a list") << R"({"id":"a1","text":"坏","detail":[]})";
        QTest::newRow("not an object") << R"(42)";
    }
    void unreadableStoredMessageIsSkipped() {
        QFETCH(QString, bad);
        // openChat() will take this same m_nextId, so the key must be built before the call.
        const QString key = QStringLiteral("ChatBLoC/messageList/%1").arg(m_nextId);
        Json stored = MessageResultDO::toJsonList(
            {storedMessage(QStringLiteral("a0"), QStringLiteral("答"), 0),
             storedMessage(QStringLiteral("__self__/q0"), QStringLiteral("问"), 0)});
        stored.insert(stored.begin() + 1, Json::parse(bad.toStdString()));
        // Written before openChat(), which reads the stored list while setting the chat up.
        ValueStore::current()->write(key, stored);
        LogCapture log;
        openChat();
        QCOMPARE(shownTexts(m_chat), (QStringList{"答", "问"}));
        QVERIFY(log.contains(QtWarningMsg, QStringLiteral("1 条消息无法读取")));
        const int at = log.indexOf(QStringLiteral("原始数据保存在 [") + key + "/unreadable-");
        QVERIFY(at >= 0);
        // Takes the text after the last "[" and cuts it at the first "]", which leaves the key
        // under which the raw data was saved.
        const QString rescue = log.lines().at(at).message.section(u'[', -1).section(u']', 0, 0);
        // The whole original list is rescued, all three entries, not just the unreadable one.
        QCOMPARE(ValueStore::current()->read(rescue), std::optional<Json>(stored));
        // The list now holds only what could be read, so a later open rescues nothing again.
        QCOMPARE(ValueStore::current()->read(key)->size(), std::size_t(2));

        m_service->script({answerLine("a9", "新答", true)});
        send(QStringLiteral("新问"));
        QTRY_VERIFY(!m_chat->isProcessing());
        // The store is read right after this, so the disposal must have written the list out by
        // the time it returns.
        m_chat->dispose();
        m_chat = nullptr;
        const auto kept = MessageResultDO::fromJsonList(*ValueStore::current()->read(key));
        // Two messages survived the reading, and the new question and its answer make four; the
        // oldest is still last.
        QCOMPARE(kept.size(), 4);
        QCOMPARE(kept.last().text, QStringLiteral("问"));
    }

    void disposeWhileStreaming() {
        ChatBLoC* chat = openChat();
        const qint64 id = chat->sessionId();
        QCOMPARE(ChatBLoC::of(id), chat);
        m_service->script({answerLine("a1", "半句")}, /*hang=*/true);
        send(QStringLiteral("问题"));
        QTRY_COMPARE(chat->messageList().size(), 2);
        chat->dispose();
        m_chat = nullptr;
        // find() does not create a holder, so null shows that the disposed chat is no longer
        // registered; of() would have made a new one.
        QCOMPARE(ChatBLoC::find(id), nullptr);
        // The end of the answer still runs: the summary is stored.
        QTRY_COMPARE(Prefs::instance().getSession(id)->lastReceiveMessage, QStringLiteral("半句"));
        // A new holder for the id finds the messages kept by the old one.
        m_chat = ChatBLoC::of(id);
        QVERIFY(m_chat != chat);
        // Setting up the message list is enough to read the stored messages back; no session or
        // init() is needed here.
        m_chat->setUpMessageList();
        // Leaving the chat stopped the answer: it is read back ended, without the cursor.
        QCOMPARE(shownTexts(m_chat), (QStringList{QStringLiteral("半句"), "问题"}));
    }

    // Clearing the conversations while an answer streams in: the answer ends, its summary does
    // not bring the session back, and the chat's messages are not written back.
    void clearHistoryWhileStreaming() {
        ChatBLoC* chat = openChat();
        const qint64 id = chat->sessionId();
        m_service->script({answerLine("a1", "半句")}, /*hang=*/true);
        send(QStringLiteral("问题"));
        QTRY_COMPARE(chat->messageList().size(), 2);

        // The checks that follow do not wait, so the answer must have ended and the list must be
        // empty once this task completes.
        awaitTask(clearChatHistory());

        QVERIFY(!chat->isProcessing());
        QCOMPARE(chat->messageList().size(), 0);
        QTest::qWait(700); // past the message list's quiet period
        // Lets the service finish its open answer before the disposal, so that a late end of the
        // stream cannot bring anything back either.
        m_service->release();
        chat->dispose();
        m_chat = nullptr;
        // Leaves time for work started by the disposal, which could otherwise save the session or
        // the messages after the checks.
        QTest::qWait(50);
        QVERIFY(!Prefs::instance().getSession(id));
        QVERIFY(!ValueStore::current()->read(ChatBLoC::messageListPrefix + QString::number(id)));
    }
};

// No windows are created here, so a core application without a GUI is enough; its event loop is
// what the waits above keep running.
QTEST_GUILESS_MAIN(ChatBlocTest)
#include "tst_chat_bloc.moc"
