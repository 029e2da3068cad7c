// Derived values of chat messages and sessions: questions and answers, the streaming cursor, new
// questions and sessions, the question of an answer, and an assistant's lasting session.
#include "fixed_clock.h"

#include "component_data/model/chat/question_of.h"
#include "component_data/model/chat/session_do.h"
#include "component_data/model/chat/session_store_hooks.h"
#include "framework/failure.h"

#include <QRegularExpression>
#include <QTest>

namespace {

enum class Detail { none, noChoices, firstUnfinished, firstFinished, onlySecondFinished };

// Builds a message whose detail is absent, empty or filled with two choices. A finishReason of
// "stop" marks a choice as finished.
MessageResultDO message(std::optional<QString> id, std::optional<QString> text, Detail detail) {
    MessageResultDO m;
    m.id = std::move(id);
    m.text = std::move(text);
    if (detail == Detail::none)
        return m;
    // `d` refers to the detail inside `m`, so the choices set below end up in the returned
    // message.
    GptDetailDO& d = m.detail.emplace();
    if (detail == Detail::noChoices)
        return m;
    GptChoicesDO first;
    GptChoicesDO second;
    second.finishReason = QStringLiteral("stop");
    if (detail == Detail::firstFinished)
        first.finishReason = QStringLiteral("stop");
    d.choices = QList<GptChoicesDO>{first, second};
    return m;
}

// A stand-in for the local store: counts ids from 0 and records written sessions.
struct FakeSessionStore {
    qint64 nextId = 0;
    QList<SessionDO> written;

    FakeSessionStore() {
        // The hooks are global and hold a pointer to this object, which is why it can be neither
        // copied nor assigned. Two of these must not overlap, since the first to go clears the
        // hooks for both.
        setSessionStoreHooks({
            .genId = [this] { return nextId++; },
            .editSession =
                [this](SessionDO& session) {
                    // The session arrives by reference, so the caller sees the stamp as well.
                    // Stamping before the append puts it into the recorded copy too.
                    session.updateAt = 1;
                    written.append(session);
                },
        });
    }
    // Without this, a later test could call into a store that no longer exists.
    ~FakeSessionStore() { setSessionStoreHooks({}); }
    FakeSessionStore(const FakeSessionStore&) = delete;
    FakeSessionStore& operator=(const FakeSessionStore&) = delete;
};

const QDateTime someNow = QDateTime(QDate(2024, 6, 15), QTime(12, 0));

} // namespace

class ChatRecordsTest : public QObject {
    Q_OBJECT

private slots:
    void questionsAndAnswers_data() {
        QTest::addColumn<MessageResultDO>("message");
        QTest::addColumn<bool>("isFromMe");
        QTest::addColumn<QString>("shown");
        const QString hi = QStringLiteral("hi");
        QTest::newRow("question") << message(u"__self__/1"_qs, hi, Detail::none) << true << "hi";
        // The same detail gives an answer the cursor "▌"; a question is shown without it.
        QTest::newRow("unfinished-looking question")
            << message(u"__self__/1"_qs, hi, Detail::firstUnfinished) << true << "hi";
        QTest::newRow("message without id is a question")
            << message(std::nullopt, hi, Detail::none) << true << "hi";
        // The prefix counts at the start of the id only, so this message is an answer.
        QTest::newRow("id only containing the prefix")
            << message(u"x__self__"_qs, hi, Detail::firstFinished) << false << "hi";
        QTest::newRow("answer without detail")
            << message(u"c1"_qs, hi, Detail::none) << false << "hi▌";
        QTest::newRow("answer without choices")
            << message(u"c1"_qs, hi, Detail::noChoices) << false << "hi▌";
        QTest::newRow("first choice not finished")
            << message(u"c1"_qs, hi, Detail::firstUnfinished) << false << "hi▌";
        // The first choice decides: a finished second one does not take the cursor away.
        QTest::newRow("only a later choice finished")
            << message(u"c1"_qs, hi, Detail::onlySecondFinished) << false << "hi▌";
        QTest::newRow("finished answer")
            << message(u"c1"_qs, hi, Detail::firstFinished) << false << "hi";
        // Absent text is shown as empty text, which leaves the cursor alone.
        QTest::newRow("answer without text so far")
            << message(u"c1"_qs, std::nullopt, Detail::noChoices) << false << "▌";
    }
    void questionsAndAnswers() {
        QFETCH(MessageResultDO, message);
        QFETCH(bool, isFromMe);
        QFETCH(QString, shown);
        QCOMPARE(message.isFromMe(), isFromMe);
        QCOMPARE(message.displayText(), shown);
    }

    void questionFromMe() {
        // Holds the clock still until the test ends, so the creation time compared below is known
        // exactly.
        const FixedClock clock(someNow);
        PromptAttachmentDO attachment;
        attachment.code = CodeBlock{CodeLanguage::python, QStringLiteral("print(1)")};

        const MessageResultDO question =
            MessageResultDO::fromMe(QStringLiteral("  你好\n "), attachment);

        // Spaces and line breaks around the question are cut off.
        QCOMPARE(question.text, u"你好"_qs);
        QVERIFY(question.isFromMe());
        // The part after the prefix is a random UUID (version 4) without braces: the third group
        // starts with 4 and the fourth with 8, 9, a or b.
        const QRegularExpression idForm(QStringLiteral(
            "^__self__/[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$"));
        QVERIFY2(idForm.match(*question.id).hasMatch(), qPrintable(*question.id));
        QCOMPARE(question.role, std::nullopt);
        // Of the detail only the creation time is filled, in milliseconds. The choices are an
        // empty list, not null.
        QCOMPARE(question.detail->toJson().dump(),
                 "{\"id\":null,\"object\":null,\"created\":" +
                     std::to_string(someNow.toMSecsSinceEpoch()) +
                     ",\"model\":null,\"choices\":[],\"usage\":null}");
        // The attachment is kept in the extension. The language is stored as a number, 4 for
        // python, so that number has to stay the same for stored messages to be read back
        // correctly.
        QCOMPARE(question.extension.dump(), "{\"code\":{\"language\":4,\"code\":\"print(1)\"},"
                                            "\"file\":null}");
        // The clock has not moved since the question was made, so its age is zero.
        QCOMPARE(question.time(), u"刚刚"_qs);
        // The clock stands still and the attachment is the same, yet a second question needs an id
        // of its own.
        QVERIFY(MessageResultDO::fromMe(QString(), attachment).id != question.id);
    }

    void messageCountText_data() {
        QTest::addColumn<std::optional<qint64>>("count");
        QTest::addColumn<QString>("shown");
        // An absent count is shown as 0. The limit lies between 99, shown as it is, and 100, shown
        // as "99+".
        QTest::newRow("absent") << std::optional<qint64>() << "0";
        QTest::newRow("99") << std::optional<qint64>(99) << "99";
        QTest::newRow("100") << std::optional<qint64>(100) << "99+";
        QTest::newRow("many") << std::optional<qint64>(123456) << "99+";
    }
    void messageCountText() {
        QFETCH(std::optional<qint64>, count);
        QFETCH(QString, shown);
        SessionDO session;
        session.messageCount = count;
        QCOMPARE(session.messageCountText(), shown);
    }

    // Lists are written newest first as "a2 q2 a1": q* are questions, a* answers.
    void questionOf_data() {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("question");
        QTest::newRow("newest answer") << "a2 q2 a1 q1"
                                       << "a2"
                                       << "q2";
        QTest::newRow("older answer") << "a2 q2 a1 q1"
                                      << "a1"
                                      << "q1";
        QTest::newRow("no older neighbour") << "a1"
                                            << "a1"
                                            << "";
        // The search looks at the next older entry and stops there: a1 follows a2, so q1 is not
        // taken although it is further down the list.
        QTest::newRow("older neighbour is an answer") << "a2 a1 q1"
                                                      << "a2"
                                                      << "";
        QTest::newRow("answer not in the list") << "a1 q1"
                                                << "a9"
                                                << "";
    }
    void questionOf() {
        QFETCH(QString, list);
        QFETCH(QString, answer);
        QFETCH(QString, question);
        // The remembered pairs live for the whole run, so each row uses ids of its own.
        const QString row = QString::fromLatin1(QTest::currentDataTag());
        // Question ids start with the prefix that isFromMe() looks for. In the row "newest
        // answer", q2 becomes "__self__/newest answer/q2" and a2 becomes "newest answer/a2".
        const auto idOf = [&](const QString& name) {
            return (name.startsWith(u'q') ? u"__self__/"_qs : QString()) + row + u'/' + name;
        };
        QList<MessageResultDO> messages;
        for (const QString& name : list.split(u' '))
            messages.append(message(idOf(name), name, Detail::firstFinished));

        // The answer is built anew without text or detail and shares just its id with the entry in
        // the list, so the lookup has to go by id. The leading :: selects the free function, which
        // this test method's name would otherwise hide.
        const auto found = ::questionOf(messages, message(idOf(answer), {}, Detail::none));

        // An empty expectation stands for "no question found". The texts can be compared because
        // each message's text is its short name.
        QCOMPARE(found ? found->text : std::nullopt,
                 question.isEmpty() ? std::nullopt : std::optional(question));
    }

    void questionOfIsRemembered() {
        const MessageResultDO answer = message(u"remembered/a"_qs, {}, Detail::firstFinished);
        const MessageResultDO question = message(u"__self__/remembered/q"_qs, {}, Detail::none);
        // This call sees both messages and makes the pair known. The next call depends on it, so
        // the order matters.
        QCOMPARE(::questionOf({answer, question}, answer), question);
        // The question has left the list, yet the quoted answer keeps it.
        QCOMPARE(::questionOf({answer}, answer), question);
    }

    void questionOfRemembersNoAbsence() {
        const MessageResultDO answer = message(u"absent/a"_qs, {}, Detail::firstFinished);
        const MessageResultDO question = message(u"__self__/absent/q"_qs, {}, Detail::none);
        // Finding nothing must not be remembered as a result. Otherwise the next call, which has
        // the question in its list, would still return nothing.
        QCOMPARE(::questionOf({answer}, answer), std::nullopt);
        QCOMPARE(::questionOf({answer, question}, answer), question);
    }

    void promptIsKeptWithTheSession() {
        SessionDO session;
        // prompt() returns a reference into the session and fills systemPrompt if it was absent,
        // so an assignment through it lands in the session.
        session.prompt().content = QStringLiteral("你是一名翻译。");
        QVERIFY(session.systemPrompt);
        QCOMPARE(session.systemPrompt->content, u"你是一名翻译。"_qs);
        QCOMPARE(session.prompt().content, u"你是一名翻译。"_qs);
    }

    void newSessionTakesIdsFromTheStore() {
        const FixedClock clock(someNow);
        const FakeSessionStore store;
        PromptDO assistant;
        assistant.id = 3;

        const SessionDO first = SessionDO::newSession();
        // A given id is used as it is and draws nothing from the store. The counter therefore
        // gives 0 to `first` and 1 to `second`, although this session is made between them.
        const SessionDO chosen = SessionDO::newSession({.sessionId = 42, .title = u"x"_qs});
        const SessionDO second = SessionDO::newSession({.systemPrompt = assistant});

        QCOMPARE(first.id, 0);
        QCOMPARE(chosen.id, 42);
        QCOMPARE(second.id, 1);
        QCOMPARE(first.title, u"聊天"_qs);
        QCOMPARE(chosen.title, u"x"_qs);
        QCOMPARE(first.updateAt, someNow.toMSecsSinceEpoch());
        QCOMPARE(second.systemPrompt, assistant);
        QCOMPARE(first.messageCount, std::nullopt);
        // Making a session does not write it; that is left to the caller.
        QVERIFY(store.written.isEmpty());
    }

    void newSessionNeedsTheStore() {
        // Clears the hooks explicitly, so the result does not depend on which test ran before.
        // Without them an id cannot be drawn and newSession() throws, but a session with a given
        // id can still be made.
        setSessionStoreHooks({});
        QVERIFY_THROWS_EXCEPTION(Failure, SessionDO::newSession());
        QCOMPARE(SessionDO::newSession({.sessionId = 5}).id, 5);
    }

    void assistantSessionIsMadeOnce() {
        const FakeSessionStore store;
        PromptDO assistant;
        assistant.id = 7;
        assistant.title = QStringLiteral("翻译");
        assistant.content = QStringLiteral("你是一名翻译。");
        // Copied before the session exists, so the check through the copy below shows that the
        // assistant and its copies share the session made later.
        const PromptDO copy = assistant;

        const SessionDO session = assistant.toSession();

        // The session id is 100000 plus the assistant's id: 100000 + 7 = 100007. The same
        // assistant thus leads to the same id in every run.
        QCOMPARE(session.id, 100007);
        QCOMPARE(session.title, u"翻译"_qs);
        QCOMPARE(session.systemPrompt->content, assistant.content);
        QCOMPARE(session.updateAt, 1); // stamped by the store's editSession
        QCOMPARE(store.written.size(), 1);
        QCOMPARE(store.written.first().id, 100007);
        // Again, and through a copy: the same session, not written again.
        QCOMPARE(assistant.toSession().updateAt, 1);
        QCOMPARE(copy.toSession().id, 100007);
        QCOMPARE(store.written.size(), 1);
        // The id was derived from the assistant, so the store's counter was not used.
        QCOMPARE(store.nextId, 0);
    }

    void assistantSessionOfAnUntitledAssistant() {
        const FakeSessionStore store;
        PromptDO assistant;
        // 0 is a valid id and must not be taken for an absent one: 100000 + 0 = 100000.
        assistant.id = 0;
        QCOMPARE(assistant.toSession().title, u""_qs);
        QCOMPARE(assistant.toSession().id, 100000);
    }

    void assistantWithoutIdHasNoSession() {
        const FakeSessionStore store;
        // The failure has to come before the write, so the store stays empty.
        QVERIFY_THROWS_EXCEPTION(FormatFailure, PromptDO().toSession());
        QVERIFY(store.written.isEmpty());
    }
};

QTEST_GUILESS_MAIN(ChatRecordsTest)
#include "tst_chat_records.moc"
