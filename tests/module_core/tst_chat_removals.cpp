// What the user deletes stays deleted, also while a chat still answers or waits to write; and
// what a run left in flight comes back at the next start.
#include "chat_fixture.h"
#include "component_data/data_source/local/prefs/prefs.h"
#include "component_data/model/chat/message_versions.h"
#include "framework/persist/value_store.h"
#include "module_core/account/user_bloc.h"
#include "module_core/bloc/local/chat_bloc.h"
#include "module_core/bloc/local/in_flight_exchange.h"
#include "module_core/chat/chat_history.h"

#include <QTest>

namespace {

// The tests read and write the stored message list directly under this key, past the chat object,
// so it has to be built from the same prefix that the chat uses.
QString listKey(qint64 id) {
    return ChatBLoC::messageListPrefix + QString::number(id);
}

// Unfinished means without choices, as these hold the finish reason. The id is "a1" whatever the
// text, so two such answers stand for the same answer at different stages.
MessageResultDO answer(const QString& text, bool finished) {
    MessageResultDO m = storedMessage(QStringLiteral("a1"), text, 0);
    if (!finished)
        m.detail->choices.reset();
    return m;
}

} // namespace

// One service and one value store serve all rows, so rows are kept apart by chat id only: every
// chat or stored session takes a fresh one from m_nextId.
class ChatRemovalsTest : public QObject {
    Q_OBJECT
    std::unique_ptr<ChatService> m_service;
    qint64 m_nextId = 1;

    // The current store is dereferenced without a check. This relies on initTestCase, which runs
    // before the tests and builds the ChatService that opens the persisted values.
    ValueStore& values() { return *ValueStore::current(); }

    // The session and the message list are set up before init(). The caller has to dispose of the
    // chat when it is done.
    ChatBLoC* openChat() {
        const qint64 id = m_nextId++;
        ChatBLoC* chat = ChatBLoC::of(id);
        chat->setUpSession(SessionDO::newSession({.sessionId = id}));
        chat->setUpMessageList();
        chat->init();
        return chat;
    }

private slots:
    void initTestCase() { m_service = std::make_unique<ChatService>(); }

    // Each way of removing a chat, while its answer streams and while a change of its messages
    // waits for its quiet period: the session does not come back, neither now nor after a new
    // start, and what the removal wiped stays wiped.
    void removalsWhileAnswering_data() {
        // Five removals in two states each make ten rows.
        QTest::addColumn<QString>("removal");
        QTest::addColumn<bool>("streaming");
        for (const char* removal :
             {"delete", "deleteWhileOpen", "clearHistory", "logoutClearing", "unregister"}) {
            QTest::addRow("%s while streaming", removal) << QString(removal) << true;
            QTest::addRow("%s in the quiet period", removal) << QString(removal) << false;
        }
    }
    void removalsWhileAnswering() {
        QFETCH(QString, removal);
        QFETCH(bool, streaming);
        ChatBLoC* chat = openChat();
        const qint64 id = chat->sessionId();
        if (streaming) {
            // The answer stays open after an unfinished line, until release() or for about 10
            // seconds (1000 waits of 10 ms), so the removal falls in the middle of it.
            m_service->script({answerLine("a1", "半句")}, /*hang=*/true);
        } else {
            m_service->script({answerLine("a1", "整句", true)});
        }
        awaitTask(chat->performSendText(QStringLiteral("问题")));
        QVERIFY(Prefs::instance().getSession(id)); // kept with its question
        // Waits for the question and the first words of the answer, so the removal cannot run
        // before there is an answer to interrupt.
        QTRY_COMPARE(chat->messageList().size(), 2);
        if (!streaming) {
            QTRY_VERIFY(!chat->isProcessing());
            // The list runs newest first, so index 1 is the question. The removal must follow at
            // once, while this change is still unwritten.
            chat->removeMessage(1); // waits its quiet period to be written
        }
        // What the store holds just before the removal. In the quiet period the change made above
        // is still pending, so a late write would make the stored list differ from this copy.
        const std::optional<Json> listBefore = values().read(listKey(id));

        // Both names delete the session in the same way. They differ in whether the chat is
        // disposed of at once or stays alive, able to write later.
        if (removal == QLatin1String("delete") || removal == QLatin1String("deleteWhileOpen")) {
            awaitTask(Prefs::instance().deleteSession(id));
            if (removal == QLatin1String("delete"))
                chat->dispose(); // the desktop pane goes with its session
        } else if (removal == QLatin1String("clearHistory")) {
            awaitTask(clearChatHistory());
        } else if (removal == QLatin1String("logoutClearing")) {
            awaitTask(UserBLoC::instance()->performLogout(true));
        } else {
            awaitTask(UserBLoC::instance()->performUnregister());
        }
        // Released only after the removal, so the end of the answer reaches a chat whose session
        // is already gone.
        m_service->release(); // an answer still open ends
        // A chat that is still alive gets its chance to write: the answer ends, the quiet period
        // runs out, and only then is it disposed of.
        if (!chat->isDisposed()) {
            QTRY_VERIFY(!chat->isProcessing());
            QTest::qWait(700); // past the quiet period of the message list
            chat->dispose();
        }
        QTest::qWait(50);

        QVERIFY(!Prefs::instance().getSession(id));
        QVERIFY(!values().read(InFlightExchange::keyFor(id)));
        // The prefix covers "delete" and "deleteWhileOpen", where the stored list must be
        // unchanged. The other removals must leave no list at all.
        if (removal.startsWith(QLatin1String("delete")))
            QCOMPARE(values().read(listKey(id)), listBefore); // nothing later written
        else
            QVERIFY(!values().read(listKey(id)));
        // A new start folds nothing back and lists no such session.
        QCOMPARE(foldInFlightExchanges(values()), 0);
        // Asked again after the fold, because folding in an entry is the step that could bring a
        // session back.
        QVERIFY(!Prefs::instance().getSession(id));
        for (const SessionDO& session : Prefs::instance().getSessionList())
            QVERIFY(session.id != id);
    }

    // What a run left in flight, folded in at the next start.
    void leftInFlightAtTheNextStart_data() {
        QTest::addColumn<bool>("sessionStored");
        QTest::addColumn<Json>("entry");
        QTest::addColumn<QList<MessageResultDO>>("storedList");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QString>("lastReceived");
        QTest::addColumn<bool>("summaryStored"); // the end stored it, then did not drop the entry
        // The three answers share the id "a1" and differ in text and in being finished, so they
        // can stand for one answer growing from "半" to "整句".
        const MessageResultDO question = MessageResultDO::fromMe(QStringLiteral("问"), {});
        const MessageResultDO partial = answer(QStringLiteral("半"), false);
        const MessageResultDO longer = answer(QStringLiteral("半句"), false);
        const MessageResultDO whole = answer(QStringLiteral("整句"), true);
        const QList<MessageResultDO> none;
        QTest::newRow("the question alone")
            << true << InFlightExchange::toJson(question, std::nullopt) << none << QStringList{"问"}
            << QString() << false;
        QTest::newRow("an answer part-way, marked interrupted")
            << true << InFlightExchange::toJson(question, partial) << none
            << QStringList{"半", "问"} << QStringLiteral("半") << false;
        QTest::newRow("a finished answer stays finished")
            << true << InFlightExchange::toJson(question, whole) << none
            << QStringList{"整句", "问"} << QStringLiteral("整句") << false;
        // The stored "半" and the "半句" in flight have the same id, so the longer text replaces the
        // shorter one and the list still has two messages, not three.
        QTest::newRow("the list already holds part of it")
            << true << InFlightExchange::toJson(question, longer)
            << QList<MessageResultDO>{partial, question} << QStringList{"半句", "问"}
            << QStringLiteral("半句") << false;
        QTest::newRow("its session was deleted")
            << false << InFlightExchange::toJson(question, partial) << none << QStringList()
            << QString() << false;
        QTest::newRow("an unreadable entry")
            << true << Json{{"question", 5}} << none << QStringList() << QString() << false;
        // A new version is in flight before the list stops showing the one it was made from.
        MessageResultDO again = answer(QStringLiteral("新半"), false);
        // A new version has an id of its own, so it cannot be matched to the old answer "a1" by
        // id; the old one is found among the versions it carries.
        again.id = QStringLiteral("a2");
        const MessageResultDO againWithOld = message_versions::withNewVersion({whole}, again);
        QTest::newRow("an answer asked again, the list still showing the old one")
            << true << InFlightExchange::toJson(question, againWithOld)
            << QList<MessageResultDO>{whole, question} << QStringList{"新半[2/2]", "问"}
            << QStringLiteral("新半") << false;
        QTest::newRow("an answer asked again, the list showing the question alone")
            << true << InFlightExchange::toJson(question, againWithOld)
            << QList<MessageResultDO>{question} << QStringList{"新半[2/2]", "问"}
            << QStringLiteral("新半") << false;
        // Even with an empty text the new version takes its place as 2 of 2, so the old answer
        // stays reachable, and the last received text is empty.
        MessageResultDO standIn = again;
        standIn.text = QString();
        QTest::newRow("an answer asked again, ended before its first words")
            << true
            << InFlightExchange::toJson(question,
                                        message_versions::withNewVersion({whole}, standIn))
            << QList<MessageResultDO>{whole, question} << QStringList{"[2/2]", "问"} << QString()
            << false;
        // The old answer belongs to the old version of the question. After the fold only the
        // question counts two versions, and the new answer "新半" has no mark.
        const MessageResultDO edited = message_versions::withNewVersion(
            {whole, question}, MessageResultDO::fromMe(QStringLiteral("问"), {}));
        QTest::newRow("an edited question, the list still showing the old one")
            << true << InFlightExchange::toJson(edited, again)
            << QList<MessageResultDO>{whole, question} << QStringList{"新半", "问[2/2]"}
            << QStringLiteral("新半") << false;
        QTest::newRow("the summary already tells of it: counted once")
            << true << InFlightExchange::toJson(question, whole)
            << QList<MessageResultDO>{whole, question} << QStringList{"整句", "问"}
            << QStringLiteral("整句") << true;
    }
    void leftInFlightAtTheNextStart() {
        QFETCH(bool, sessionStored);
        QFETCH(Json, entry);
        QFETCH(QList<MessageResultDO>, storedList);
        QFETCH(QStringList, shown);
        QFETCH(QString, lastReceived);
        QFETCH(bool, summaryStored);
        const qint64 id = m_nextId++;
        if (sessionStored) {
            SessionDO session = SessionDO::newSession({.sessionId = id});
            // Stores the summary as if the exchange had been counted already; the count must then
            // stay at 1 and not rise to 2.
            if (summaryStored) {
                session.lastSendMessage = QStringLiteral("问");
                session.lastReceiveMessage = lastReceived;
                session.messageCount = 1;
            }
            awaitTask(Prefs::instance().updateSessionList({session}));
        }
        if (!storedList.isEmpty())
            values().write(listKey(id), MessageResultDO::toJsonList(storedList));
        values().write(InFlightExchange::keyFor(id), entry);

        foldInFlightExchanges(values());

        // The entry goes in every row, also when it is unreadable or its session is gone, so it is
        // not folded in again at each start.
        QVERIFY(!values().read(InFlightExchange::keyFor(id)));
        QCOMPARE(Prefs::instance().getSession(id).has_value(), sessionStored);
        // An empty expectation means that no list was stored at all, which is stricter than an
        // empty list. There is nothing further to compare in these rows.
        if (shown.isEmpty()) {
            QVERIFY(!values().read(listKey(id)));
            return;
        }
        const QList<MessageResultDO> list =
            MessageResultDO::fromJsonList(*values().read(listKey(id)));
        // The version mark is added only when there is more than one version: the second of two
        // gives "新半[2/2]", a single one just its text.
        QStringList texts;
        for (const MessageResultDO& m : list) {
            const message_versions::Place place = message_versions::placeOf(m);
            texts << m.text.value_or(QString()) +
                         (place.count > 1
                              ? QStringLiteral("[%1/%2]").arg(place.index).arg(place.count)
                              : QString());
            if (!m.isFromMe()) // an unfinished answer never looks finished, nor still coming
                QCOMPARE(m.earlyEnd().has_value(), !m.isFinished());
        }
        QCOMPARE(texts, shown);
        const SessionDO session = *Prefs::instance().getSession(id);
        QCOMPARE(session.lastSendMessage, QStringLiteral("问"));
        // A missing last answer and an empty one count as the same here, which lets the row with
        // the question alone expect an empty string.
        QCOMPARE(session.lastReceiveMessage.value_or(QString()), lastReceived);
        QCOMPARE(session.messageCount, std::optional<qint64>(1));
    }
};

// The core application still gives the event loop that the awaited tasks and the QTRY checks run
// on, without a window system.
QTEST_GUILESS_MAIN(ChatRemovalsTest)
#include "tst_chat_removals.moc"
