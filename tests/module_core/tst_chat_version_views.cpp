// The controls for versions of a chat, in both forms, on an offscreen window against the scripted
// chat service: the ‹ n/m › walker, asking again, editing a question in the composer, and the
// message menu.
#include "chat_view_fixture.h"
#include "framework/json_variant.h"
#include "module_core/chat/chat_messages.h"

#include <QKeyEvent>
#include <QQuickStyle>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Mirelo_FrameworkPlugin)
Q_IMPORT_QML_PLUGIN(Mirelo_ConstantPlugin)
Q_IMPORT_QML_PLUGIN(Mirelo_UIPlugin)
Q_IMPORT_QML_PLUGIN(Mirelo_CorePlugin)

namespace {

// The first item named `name` under `from` (itself included).
QQuickItem* child(QQuickItem* from, const QString& name) {
    if (!from)
        return nullptr;
    if (from->objectName() == name)
        return from;
    for (QQuickItem* item : from->childItems())
        if (QQuickItem* found = child(item, name))
            return found;
    return nullptr;
}

// What a walker tells and allows: "hidden", or "n/m" with "‹" and "›" where a step is allowed.
QString walkerState(QQuickItem* walker) {
    if (!walker || !walker->isVisible())
        return QStringLiteral("hidden");
    QString state = child(walker, QStringLiteral("versionPlace"))->property("text").toString();
    if (child(walker, QStringLiteral("previousVersion"))->isEnabled())
        state.prepend(QStringLiteral("‹"));
    if (child(walker, QStringLiteral("nextVersion"))->isEnabled())
        state.append(QStringLiteral("›"));
    return state;
}

} // namespace

class ChatVersionViewsTest : public QObject {
    Q_OBJECT
    std::unique_ptr<ChatService> m_service;
    qint64 m_nextId = 5000;
    int m_answers = 0;

    ChatBLoC* openChat() {
        const QVariantMap session =
            jsonToVariant(SessionDO::newSession({.sessionId = m_nextId++}).toJson()).toMap();
        return Chats::instance()->open(session, QString());
    }
    static void dispose(ChatBLoC* chat) {
        Chats::instance()->close(chat);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The next answer the service gives: "第 n 个回答" under the id "r<n>", kept open when `hang`.
    void scriptAnswer(bool hang = false) {
        const std::string n = std::to_string(++m_answers);
        const std::string text = "这是第 " + n + " 个回答, 足够长";
        m_service->script({answerLine(("r" + n).c_str(), text.c_str(), true)}, hang);
    }
    static void waitIdle(ChatBLoC* chat) { QTRY_VERIFY(!chat->isProcessing()); }
    void ask(ChatBLoC* chat, const QString& question) {
        scriptAnswer();
        chat->sendText(question);
        waitIdle(chat);
    }
    // The message item of `row` (newest first), once the list has built it.
    static QQuickItem* itemOf(ChatView& view, int row) {
        QQuickItem* list = view.item(QStringLiteral("messageList"));
        for (QQuickItem* item : list->childItems())
            for (QQuickItem* message : item->childItems())
                if (message->property("key").isValid() && message->property("index").toInt() == row)
                    return message;
        return nullptr;
    }
    static void key(QWindow* window, int key) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QGuiApplication::sendEvent(window, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
        QGuiApplication::sendEvent(window, &release);
    }

private slots:
    void initTestCase() {
        QQuickStyle::setStyle(QStringLiteral("Basic"));
        m_service = std::make_unique<ChatService>();
    }
    void init() { m_answers = 0; }
    void cleanup() { m_service->release(); }

    // The answer's walker through asking again and walking: shown only with other versions,
    // each end stops its own step.
    void walkerFollowsTheVersions_data() {
        QTest::addColumn<QString>("form");
        QTest::addColumn<int>("regenerations");
        QTest::addColumn<QList<int>>("steps");
        QTest::addColumn<QString>("answerWalker");
        QTest::addColumn<QString>("questionWalker");
        for (const QString& form : {QStringLiteral("ChatDest"), QStringLiteral("ChatScreen")}) {
            const QByteArray f = form.toUtf8();
            QTest::newRow(f + ": one answer") << form << 0 << QList<int>{} << "hidden"
                                              << "hidden";
            QTest::newRow(f + ": asked again twice") << form << 2 << QList<int>{} << "‹3/3"
                                                     << "hidden";
            QTest::newRow(f + ": walked to the first") << form << 2 << QList<int>{-1, -1} << "1/3›"
                                                       << "hidden";
            QTest::newRow(f + ": walked back and on")
                << form << 2 << QList<int>{-1, -1, 1} << "‹2/3›"
                << "hidden";
        }
    }
    void walkerFollowsTheVersions() {
        QFETCH(QString, form);
        QFETCH(int, regenerations);
        QFETCH(QList<int>, steps);
        QFETCH(QString, answerWalker);
        QFETCH(QString, questionWalker);
        ChatBLoC* chat = openChat();
        ChatView view(chat, form, {430, 800});
        QVERIFY(view.ready);
        ask(chat, QStringLiteral("问题"));
        for (int i = 0; i < regenerations; ++i) {
            QTRY_VERIFY(view.item(QStringLiteral("regenerateAnswer")) &&
                        view.item(QStringLiteral("regenerateAnswer"))->isEnabled());
            scriptAnswer();
            // The phone's bar and the desktop's: whichever the form shows.
            for (QQuickItem* button : view.items(QStringLiteral("regenerateAnswer")))
                if (button->isVisible())
                    ChatView::click(button);
            waitIdle(chat);
        }
        const auto answerPlace = [&] {
            QQuickItem* walker = child(itemOf(view, 0), QStringLiteral("answerVersions"));
            return walker ? walkerState(walker) : QString();
        };
        for (int step : steps) {
            // Each step shows another version: another item takes the answer's row.
            const QString before = answerPlace();
            QQuickItem* answer = itemOf(view, 0);
            QVERIFY(answer);
            ChatView::click(child(answer, step < 0 ? QStringLiteral("previousVersion")
                                                   : QStringLiteral("nextVersion")));
            QTRY_VERIFY(!answerPlace().isEmpty() && answerPlace() != before);
        }
        QTRY_COMPARE(walkerState(child(itemOf(view, 0), QStringLiteral("answerVersions"))),
                     answerWalker);
        QCOMPARE(walkerState(child(itemOf(view, 1), QStringLiteral("questionVersions"))),
                 questionWalker);
        dispose(chat);
    }

    // While an answer comes in, nothing asks again, edits or walks; all come back at its end.
    void answeringHoldsTheVersionControls_data() {
        QTest::addColumn<QString>("form");
        QTest::newRow("desktop") << QStringLiteral("ChatDest");
        QTest::newRow("phone") << QStringLiteral("ChatScreen");
    }
    void answeringHoldsTheVersionControls() {
        QFETCH(QString, form);
        ChatBLoC* chat = openChat();
        ChatView view(chat, form, {430, 800});
        QVERIFY(view.ready);
        ask(chat, QStringLiteral("问题"));
        scriptAnswer();
        chat->regenerate(0);
        waitIdle(chat);
        scriptAnswer(true); // the third answer stays open
        chat->regenerate(0);
        QTRY_VERIFY(chat->isProcessing());
        const QStringList held{QStringLiteral("regenerateAnswer"), QStringLiteral("editQuestion"),
                               QStringLiteral("previousVersion")};
        const auto enabled = [&] {
            QStringList on;
            for (const QString& name : held)
                for (QQuickItem* control : view.items(name))
                    if (control->isVisible() && control->isEnabled())
                        on << name;
            return on;
        };
        QTRY_COMPARE(enabled(), QStringList());
        m_service->release();
        waitIdle(chat);
        QTRY_VERIFY(enabled().contains(QStringLiteral("regenerateAnswer")));
        QTRY_VERIFY(enabled().contains(QStringLiteral("editQuestion")));
        QTRY_VERIFY(enabled().contains(QStringLiteral("previousVersion")));
        dispose(chat);
    }

    // The composer tells that it edits a question, with the question as sent; the edit ends by
    // its button, Esc or a phone's Back (what was typed before comes back, nothing changes), or
    // by sending (a new version of the question).
    void editBarShowsTheEditUntilItEnds_data() {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QStringList>("shownAfter");
        const QStringList unchanged{"这是第 1 个回答, 足够长", "问题"};
        const QStringList edited{"这是第 2 个回答, 足够长", "改过的问题"};
        for (const QString& form : {QStringLiteral("ChatDest"), QStringLiteral("ChatScreen")}) {
            const QByteArray f = form.toUtf8();
            QTest::newRow(f + ": its button") << form << "button" << unchanged;
            QTest::newRow(f + ": sent") << form << "send" << edited;
        }
        QTest::newRow("phone: Esc") << "ChatScreen"
                                    << "esc" << unchanged;
        QTest::newRow("phone: Back") << "ChatScreen"
                                     << "back" << unchanged;
    }
    void editBarShowsTheEditUntilItEnds() {
        QFETCH(QString, form);
        QFETCH(QString, end);
        QFETCH(QStringList, shownAfter);
        ChatBLoC* chat = openChat();
        ChatView view(chat, form, {430, 800});
        QVERIFY(view.ready);
        ask(chat, QStringLiteral("问题"));
        chat->inputController()->setText(QStringLiteral("草稿"));
        QQuickItem* question = itemOf(view, 1);
        QVERIFY(question);
        view.item(QStringLiteral("messageList"))->forceActiveFocus(); // the keys elsewhere
        ChatView::click(child(question, QStringLiteral("editQuestion")));
        QQuickItem* bar = view.item(QStringLiteral("editBar"));
        QVERIFY(bar);
        QTRY_VERIFY(bar->isVisible() && bar->parentItem()->height() > 0);
        QTRY_COMPARE(child(bar, QStringLiteral("noteText"))->property("text").toString(),
                     QStringLiteral("问题"));
        QCOMPARE(chat->inputController()->text(), QStringLiteral("问题"));
        // The field has the keys, to change the question at once.
        QTRY_VERIFY(view.item(QStringLiteral("composerInput"))->hasActiveFocus());
        if (end == u"button") {
            ChatView::click(child(bar, QStringLiteral("dismissNote")));
        } else if (end == u"send") {
            chat->inputController()->setText(QStringLiteral("改过的问题"));
            scriptAnswer();
            chat->sendInput();
            waitIdle(chat);
        } else {
            view.item(QStringLiteral("composerInput"))->forceActiveFocus();
            key(view.window(), end == u"esc" ? Qt::Key_Escape : Qt::Key_Back);
        }
        QTRY_COMPARE(chat->editingKey(), QString());
        QTRY_VERIFY(!bar->parentItem()->isVisible());
        QCOMPARE(shownTexts(chat), shownAfter);
        QCOMPARE(chat->inputController()->text(), QStringLiteral("草稿"));
        const QString walker =
            walkerState(child(itemOf(view, 1), QStringLiteral("questionVersions")));
        QCOMPARE(walker, end == u"send" ? QStringLiteral("‹2/2") : QStringLiteral("hidden"));
        dispose(chat);
    }

    // A message's menu offers what fits it, and acts on that message even after rows moved.
    void messageMenuActsOnItsMessage_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<QStringList>("offered");
        QTest::addColumn<QString>("choice");
        QTest::newRow("a question: edit")
            << 1 << QStringList{"编辑", "复制"} << QStringLiteral("editQuestionItem");
        QTest::newRow("an answer: ask again")
            << 0 << QStringList{"复制", "重新生成"} << QStringLiteral("regenerateItem");
    }
    void messageMenuActsOnItsMessage() {
        QFETCH(int, row);
        QFETCH(QStringList, offered);
        QFETCH(QString, choice);
        ChatBLoC* chat = openChat();
        ChatView view(chat, QStringLiteral("ChatScreen"), {430, 800});
        QVERIFY(view.ready);
        ask(chat, QStringLiteral("问题"));
        QQuickItem* message = itemOf(view, row);
        QVERIFY(message);
        const QString key = message->property("key").toString();
        QVERIFY(message);
        QMetaObject::invokeMethod(view.item(QStringLiteral("messageList")), "openMenu",
                                  Q_ARG(QVariant, QVariant::fromValue(message)),
                                  Q_ARG(QVariant, 20.0), Q_ARG(QVariant, 10.0));
        QStringList shown;
        QTRY_VERIFY(view.item(QStringLiteral("copyMessageItem")) &&
                    view.item(QStringLiteral("copyMessageItem"))->isVisible());
        for (const QString& name :
             {QStringLiteral("editQuestionItem"), QStringLiteral("copyMessageItem"),
              QStringLiteral("regenerateItem")}) {
            QQuickItem* entry = view.item(name);
            if (entry->isVisible() && entry->height() > 0)
                shown << entry->property("text").toString();
        }
        QCOMPARE(shown, offered);
        // Another exchange arrives while the menu is open: the rows move on by two.
        ask(chat, QStringLiteral("另一个问题"));
        scriptAnswer();
        QMetaObject::invokeMethod(view.item(choice), "triggered");
        waitIdle(chat);
        if (choice == u"editQuestionItem") {
            QCOMPARE(chat->editingKey(), key);
            QCOMPARE(chat->inputController()->text(), QStringLiteral("问题"));
        } else {
            // The first answer asked again: its new version follows the first question, and
            // the exchange after it stays with the old version.
            ChatMessages model;
            model.setChat(chat);
            QCOMPARE(shownTexts(chat), (QStringList{"这是第 3 个回答, 足够长", "问题"}));
            QCOMPARE(model.index(0).data(ChatMessages::BranchCountRole).toInt(), 2);
        }
        dispose(chat);
    }
};

QTEST_MAIN(ChatVersionViewsTest)
#include "tst_chat_version_views.moc"
