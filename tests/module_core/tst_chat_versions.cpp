// Versions of a chat over a real store and the scripted chat service: answers asked again,
// questions edited, walking between versions, removing one, and what each version sends along.
#include "chat_fixture.h"
#include "component_data/data_source/local/prefs/prefs.h"
#include "component_data/model/chat/message_versions.h"
#include "framework/persist/value_store.h"
#include "module_core/bloc/local/chat_bloc.h"
#include "module_core/chat/chat_history.h"
#include "module_core/chat/chat_messages.h"

#include "framework/failure.h"

#include <QAbstractItemModelTester>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

namespace {

// Newest first: answers "m<i>" at even rows, their questions just older, all `minutesAgo` old.
QList<MessageResultDO> conversation(int count, int minutesAgo) {
    QList<MessageResultDO> list;
    for (int i = 0; i < count; ++i) {
        const QString id =
            i % 2 == 0 ? QStringLiteral("a%1").arg(i) : QStringLiteral("__self__/q%1").arg(i);
        list << storedMessage(id, QStringLiteral("m%1").arg(i), minutesAgo);
    }
    return list;
}

QStringList contextTexts(const Json& body) {
    QStringList texts;
    for (const Json& m : body["context"])
        texts << QString::fromStdString(m["content"].get<std::string>());
    return texts;
}

// What the views show, newest first: each text, with "[i/n]" where a message has versions.
QStringList shownWithPlaces(const ChatMessages& model) {
    QStringList shown;
    for (int row = 0; row < model.rowCount(); ++row) {
        const QModelIndex at = model.index(row);
        QString item = at.data(ChatMessages::SourceRole).toString();
        const int count = at.data(ChatMessages::BranchCountRole).toInt();
        if (count > 1)
            item += QStringLiteral("[%1/%2]")
                        .arg(at.data(ChatMessages::BranchIndexRole).toInt())
                        .arg(count);
        shown << item;
    }
    return shown;
}

QString listKey(qint64 id) {
    return ChatBLoC::messageListPrefix + QString::number(id);
}

} // namespace

class ChatVersionsTest : public QObject {
    Q_OBJECT
    std::unique_ptr<ChatService> m_service;
    ChatBLoC* m_chat = nullptr;
    qint64 m_nextId = 1;
    int m_answers = 0; // answers the service gave in this case: "答1", "答2", …

    ChatBLoC* openChat(qint64 id) {
        m_chat = ChatBLoC::of(id);
        m_chat->setUpSession(SessionDO::newSession({.sessionId = id}));
        m_chat->setUpMessageList();
        m_chat->init();
        return m_chat;
    }

    // Each answer grows over three records, so versions must outlive the rows they replace.
    void scriptNextAnswer() {
        const std::string n = std::to_string(++m_answers);
        const std::string id = "r" + n, text = "答" + n;
        m_service->script({answerLine(id.c_str(), "答"),
                           answerLine(id.c_str(), text.substr(0, 3).c_str()),
                           answerLine(id.c_str(), text.c_str(), true)});
    }

    void waitIdle() { QTRY_VERIFY(!m_chat->isProcessing()); }

    // One step of a case: "ask <text>", "regen <row>", "broken <row>" (asked again, the answer
    // breaks before its first record), "edit <row> <text>", "walk <row> <step>", "remove <row>",
    // "seed <count> <minutes ago>".
    void run(const QString& step) {
        const QStringList w = step.split(u' ');
        const QString& verb = w.at(0);
        if (verb == u"ask") {
            scriptNextAnswer();
            awaitTask(m_chat->performSendText(w.at(1)));
            waitIdle();
        } else if (verb == u"regen" || verb == u"broken") {
            if (verb == u"regen")
                scriptNextAnswer();
            else
                m_service->script({});
            awaitTask(m_chat->performRegenerate(w.at(1).toInt()));
            waitIdle();
        } else if (verb == u"edit") {
            // What was typed before the edit comes back once the edited question is sent.
            m_chat->inputController()->setText(QStringLiteral("草稿"));
            m_chat->editQuestion(w.at(1).toInt());
            QCOMPARE(m_chat->editingKey(), m_chat->messageList().at(w.at(1).toInt()).id);
            QCOMPARE(m_chat->inputController()->text(),
                     m_chat->messageList().at(w.at(1).toInt()).text);
            m_chat->inputController()->setText(w.at(2));
            scriptNextAnswer();
            awaitTask(m_chat->performSendText());
            waitIdle();
            QCOMPARE(m_chat->editingKey(), QString());
            QCOMPARE(m_chat->inputController()->text(), QStringLiteral("草稿"));
            m_chat->inputController()->setText(QString());
        } else if (verb == u"walk") {
            m_chat->switchBranch(w.at(1).toInt(), w.at(2).toInt());
        } else if (verb == u"remove") {
            m_chat->removeMessage(w.at(1).toInt());
        } else if (verb == u"seed") {
            m_chat->messageList().add(conversation(w.at(1).toInt(), w.at(2).toInt()));
        } else {
            QFAIL(qPrintable(QStringLiteral("unknown step ") + step));
        }
    }

private slots:
    void initTestCase() { m_service = std::make_unique<ChatService>(); }

    void cleanup() {
        m_service->release();
        if (m_chat) {
            m_chat->dispose();
            m_chat = nullptr;
        }
        QTest::qWait(0);
    }

    // Each case ends with what the views show and what the last question asked sent along; the
    // chat opened again from the store shows the same.
    void versionOperations_data() {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("context");
        using L = QStringList;
        QTest::newRow("asked again twice, walked from 3/3 down to 1/3, stopping there")
            << L{"ask 问1", "regen 0", "regen 0", "walk 0 -1", "walk 0 -1", "walk 0 -1"}
            << L{"答1[1/3]", "问1"} << L{};
        QTest::newRow("walked from 1/3 up to 3/3, stopping there")
            << L{"ask 问1",   "regen 0",  "regen 0",  "walk 0 -1",
                 "walk 0 -1", "walk 0 1", "walk 0 1", "walk 0 1"}
            << L{"答3[3/3]", "问1"} << L{};
        QTest::newRow("asked again with the context its first answer had")
            << L{"ask 问1", "ask 问2", "regen 0"} << L{"答3[2/2]", "问2", "答1", "问1"}
            << L{"问1", "答1"};
        QTest::newRow("an earlier answer asked again: what followed stays with the old version")
            << L{"ask 问1", "ask 问2", "regen 2", "walk 0 -1"} << L{"答2", "问2", "答1[1/2]", "问1"}
            << L{};
        QTest::newRow("later questions carry the version shown")
            << L{"ask 问1", "regen 0", "walk 0 -1", "ask 问2"} << L{"答3", "问2", "答1[1/2]", "问1"}
            << L{"问1", "答1"};
        QTest::newRow("the first question edited")
            << L{"ask 问1", "ask 问2", "edit 3 改1"} << L{"答3", "改1[2/2]"} << L{};
        QTest::newRow("the first question edited, walked back to the old branch")
            << L{"ask 问1", "ask 问2", "edit 3 改1", "walk 1 -1"}
            << L{"答2", "问2", "答1", "问1[1/2]"} << L{};
        QTest::newRow("a question edited inside a version")
            << L{"ask 问1", "ask 问2", "regen 0", "edit 1 改2"}
            << L{"答4", "改2[2/2]", "答1", "问1"} << L{"问1", "答1"};
        QTest::newRow("walked back from the edit keeps the answer's own versions")
            << L{"ask 问1", "ask 问2", "regen 0", "edit 1 改2", "walk 1 -1", "walk 0 -1"}
            << L{"答2[1/2]", "问2[1/2]", "答1", "问1"} << L{"问1", "答1"};
        QTest::newRow("versions inside an old branch stay there")
            << L{"ask 问1",    "ask 问2",  "edit 3 改1", "walk 1 -1",
                 "edit 1 改2", "walk 3 1", "walk 1 -1"}
            << L{"答4", "改2[2/2]", "答1", "问1[1/2]"} << L{"问1", "答1"};
        QTest::newRow("the version shown removed: its neighbour is shown")
            << L{"ask 问1", "regen 0", "regen 0", "walk 0 -1", "remove 0"} << L{"答3[2/2]", "问1"}
            << L{};
        QTest::newRow("the last other version removed: no versions left")
            << L{"ask 问1", "regen 0", "remove 0"} << L{"答1", "问1"} << L{};
        QTest::newRow("a message without versions removed alone")
            << L{"ask 问1", "ask 问2", "remove 0"} << L{"问2", "答1", "问1"} << L{"问1", "答1"};
        QTest::newRow("asked again, broken before any word: the earlier version stays")
            << L{"ask 问1", "broken 0", "walk 0 -1"} << L{"答1[1/2]", "问1"} << L{};
        QTest::newRow("asked again long after: the context as of the question")
            << L{"seed 4 120", "regen 0"} << L{"答1[2/2]", "m1", "m2", "m3"} << L{"m3", "m2"};
        QTest::newRow("not an answer: nothing asked")
            << L{"ask 问1", "regen 1", "walk 1 1"} << L{"答1", "问1"} << L{};
    }
    void versionOperations() {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, context);
        m_answers = 0;
        const qint64 id = m_nextId++;
        openChat(id);
        ChatMessages model;
        model.setChat(m_chat);
        QAbstractItemModelTester tester(&model,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        for (const QString& step : steps) {
            run(step);
            if (QTest::currentTestFailed())
                return;
        }
        QCOMPARE(shownWithPlaces(model), shown);
        QCOMPARE(contextTexts(m_service->lastBody()), context);
        if (steps.last().startsWith(u"walk")) { // the session list tells what is shown
            const SessionDO session = *Prefs::instance().getSession(id);
            QCOMPARE(session.lastReceiveMessage.value_or(QString()),
                     m_chat->messageList().at(0).text.value_or(QString()));
            QCOMPARE(session.lastSendMessage, m_chat->messageList().at(1).text);
        }

        m_chat->dispose();
        openChat(id);
        model.setChat(m_chat);
        QCOMPARE(shownWithPlaces(model), shown);
    }

    // While an answer comes in, nothing may take its row away or ask again.
    void refusedWhileAnswering() {
        openChat(m_nextId++);
        m_answers = 0;
        run(QStringLiteral("ask 问1"));
        run(QStringLiteral("regen 0"));
        m_service->script({answerLine("r9", "半句")}, /*hang=*/true);
        awaitTask(m_chat->performSendText(QStringLiteral("问2")));
        QTRY_COMPARE(m_chat->messageList().at(0).text, QStringLiteral("半句"));
        QVERIFY_THROWS_EXCEPTION(TextFailure, awaitTask(m_chat->performRegenerate(0)));
        m_chat->switchBranch(2, -1);
        m_chat->removeMessage(2);
        QCOMPARE(shownTexts(m_chat), (QStringList{"半句▌", "问2", "答2", "问1"}));
        m_service->release();
        waitIdle();
    }

    // A favourite is the version shown, not the others it carries.
    void favoriteIsTheVersionShown() {
        openChat(m_nextId++);
        m_answers = 0;
        run(QStringLiteral("ask 问1"));
        run(QStringLiteral("regen 0"));
        m_chat->favoriteMessage(0);
        const BoxKey key(QStringLiteral("r2"));
        Box* favorites = LocalBoxes::store().find(QStringLiteral("message.favorite"));
        QVERIFY(favorites);
        QTRY_VERIFY(!favorites->get(key).is_null());
        const MessageResultDO kept = MessageResultDO::fromJson(favorites->get(key));
        QCOMPARE(kept.text, QStringLiteral("答2"));
        QVERIFY(!kept.extension.contains(message_versions::key));
    }

    // Cancelling an edit puts back what was typed, and its attachment.
    void cancelledEditRestoresTheComposer() {
        openChat(m_nextId++);
        m_answers = 0;
        m_chat->performAddCode({.language = CodeLanguage::go, .code = QStringLiteral("x := 1")});
        m_service->script({answerLine("r1", "答", true)});
        awaitTask(m_chat->performSendText(QStringLiteral("问")));
        waitIdle();
        m_chat->inputController()->setText(QStringLiteral("草稿"));
        m_chat->editQuestion(1);
        QCOMPARE(m_chat->inputController()->text(), QStringLiteral("问"));
        QCOMPARE(m_chat->attachment().value()->code->code, QStringLiteral("x := 1"));
        m_chat->cancelEdit();
        QCOMPARE(m_chat->editingKey(), QString());
        QCOMPARE(m_chat->inputController()->text(), QStringLiteral("草稿"));
        QVERIFY(m_chat->attachment().value()->isEmpty());
    }

    // The question being edited walked out of sight comes back to take its new version; one
    // removed ends the edit and leaves what was typed.
    void editedQuestionOutOfSight() {
        openChat(m_nextId++);
        m_answers = 0;
        for (const char* step : {"ask 问1", "ask 问2", "edit 3 改1", "walk 1 -1"})
            run(QString::fromUtf8(step));
        ChatMessages model;
        model.setChat(m_chat);
        m_chat->editQuestion(1); // 问2
        m_chat->inputController()->setText(QStringLiteral("改2"));
        m_chat->switchBranch(3, +1); // 改1 shown: 问2 is out of sight
        QCOMPARE(shownWithPlaces(model), (QStringList{"答3", "改1[2/2]"}));
        scriptNextAnswer();
        awaitTask(m_chat->performSendText());
        waitIdle();
        QCOMPARE(shownWithPlaces(model), (QStringList{"答4", "改2[2/2]", "答1", "问1[1/2]"}));
        QCOMPARE(m_chat->editingKey(), QString());

        m_chat->editQuestion(3); // 问1
        m_chat->inputController()->setText(QStringLiteral("还没发出的改动"));
        m_chat->removeMessage(3); // its version goes: 改1 is shown, 问1 is in no version
        QCOMPARE(shownWithPlaces(model), (QStringList{"答3", "改1"}));
        QCOMPARE(m_chat->editingKey(), QString());
        QCOMPARE(m_chat->inputController()->text(), QStringLiteral("还没发出的改动"));
    }

    // Deleting the session or clearing the history takes every version with it.
    void removalsTakeEveryVersion_data() {
        QTest::addColumn<bool>("clear");
        QTest::newRow("session deleted") << false;
        QTest::newRow("history cleared") << true;
    }
    void removalsTakeEveryVersion() {
        QFETCH(bool, clear);
        const qint64 id = m_nextId++;
        openChat(id);
        m_answers = 0;
        for (const char* step : {"ask 问1", "regen 0", "ask 问2", "edit 1 改2"})
            run(QString::fromUtf8(step));
        m_chat->flushStoredMessages();
        QTest::qWait(50);
        QVERIFY(ValueStore::current()->read(listKey(id)));
        if (clear) {
            awaitTask(clearChatHistory());
        } else {
            awaitTask(Prefs::instance().deleteSession(id));
            m_chat->dispose();
            m_chat = nullptr;
        }
        QTest::qWait(700); // past the list's quiet period: nothing is written back
        QVERIFY(!Prefs::instance().getSession(id));
        const QStringList keys = ValueStore::current()->keysStartingWith(listKey(id));
        if (clear) {
            QCOMPARE(keys, QStringList());
            QCOMPARE(m_chat->messageList().size(), 0);
        } else {
            // As before versions: a deleted session's list stays as it was (an assistant's chat
            // opened again shows it); its versions are inside it, nowhere else.
            QCOMPARE(keys, QStringList{listKey(id)});
        }
    }

    // Today's stored lists open as they are and are written back as before; a list with
    // versions, read as today's lists are read, is the conversation shown.
    void storedForms_data() {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("a list stored before versions")
            << "stored_list_plain.json" << QStringList{"答二", "问二", "答一", "问一"};
        QTest::newRow("a list with versions")
            << "stored_list_versions.json" << QStringList{"答三[2/2]", "问二[2/2]", "答一", "问一"};
    }
    void storedForms() {
        QFETCH(QString, fixture);
        QFETCH(QStringList, shown);
        QFile file(QStringLiteral(MIRELO_FIXTURES "/chat/") + fixture);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const Json stored = Json::parse(file.readAll().toStdString());
        const qint64 id = m_nextId++;
        ValueStore::current()->write(listKey(id), stored);

        QStringList plainTexts; // as a reader that knows nothing of versions sees it
        for (const MessageResultDO& m : MessageResultDO::fromJsonList(stored))
            plainTexts << m.text.value_or(QString());
        QStringList withoutPlaces = shown;
        withoutPlaces.replaceInStrings(QRegularExpression(QStringLiteral("\\[.*\\]")), QString());
        QCOMPARE(plainTexts, withoutPlaces);

        openChat(id);
        ChatMessages model;
        model.setChat(m_chat);
        QCOMPARE(shownWithPlaces(model), shown);
        m_chat->messageList().add(*m_chat->messageList().value()); // written back as it is
        m_chat->flushStoredMessages();
        QTest::qWait(50);
        // Exactly as a reader and writer that know nothing of versions write it.
        const Json today = MessageResultDO::toJsonList(MessageResultDO::fromJsonList(stored));
        QVERIFY(*ValueStore::current()->read(listKey(id)) == today);
    }
};

QTEST_GUILESS_MAIN(ChatVersionsTest)
#include "tst_chat_versions.moc"
