#include "chat_view_fixture.h"
#include "framework/json_variant.h"

#include <QClipboard>
#include <QFile>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QQuickStyle>
#include <QSignalSpy>
#include <QStyleHints>
#include <QTemporaryDir>
#include <QWheelEvent>
#include <QtQml/qqmlextensionplugin.h>

// A statically linked QML module is kept by the linker only if something refers to it. These
// imports make that reference, and without them the QML import statements in the views could not
// be resolved.
Q_IMPORT_QML_PLUGIN(Mirelo_FrameworkPlugin)
Q_IMPORT_QML_PLUGIN(Mirelo_ConstantPlugin)
Q_IMPORT_QML_PLUGIN(Mirelo_UIPlugin)
Q_IMPORT_QML_PLUGIN(Mirelo_CorePlugin)

namespace {

// A message from the user. Seeding a list with it puts a question there without sending anything
// to the service.
MessageResultDO question(const QString& text) {
    MessageResultDO q = MessageResultDO::fromMe(text, {});
    return q;
}

// `count` answered questions, newest first; answer i is keyed "h<i>" and says its number
// `repeat` times.
QList<MessageResultDO> pastExchanges(int count, int repeat) {
    // Each round appends the answer and then its question, because the newer of the two must come
    // first. Answer i therefore sits at row 2 * i and its question at row 2 * i + 1: h0 is row 0
    // and h30 is row 60, which opensAtTheChosenMessage relies on.
    QList<MessageResultDO> history;
    for (int i = 0; i < count; ++i) {
        history << storedMessage(QStringLiteral("h%1").arg(i),
                                 QStringLiteral("第 %1 个回答。").arg(i).repeated(repeat), i);
        history << question(QStringLiteral("第 %1 个问题").arg(i));
    }
    return history;
}

// A long Markdown answer of `parts` sections, each with a heading, a list, a table and code.
QString longMarkdown(int parts) {
    // The part number is the only placeholder in the template, so one arg call fills it and the
    // code sample goes through unchanged.
    QString text;
    for (int part = 1; part <= parts; ++part)
        text +=
            QStringLiteral("## 第 %1 部分\n\n这是一段用来检验渲染的文字, 中文与 English 混排。\n\n"
                           "- 第一条\n- 第二条\n  - 第二层\n\n"
                           "| 语言 | 用途 |\n|:--|--:|\n| Go | 服务 |\n| Dart | 界面 |\n\n"
                           "```python\ndef f(n):\n    return [i * i for i in range(n)]\n```\n\n")
                .arg(part);
    return text;
}

// Turns the mouse wheel over `item`'s middle: `notches` steps (up when positive), or a
// touchpad's `pixels`.
void turnWheel(QQuickWindow* window, QQuickItem* item, int notches, int pixels = 0) {
    // Wheel events are routed by position, so they have to be aimed at the item in scene
    // coordinates. The point is worked out once, since scrolling the item's content does not move
    // the item itself.
    const QPointF at = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    // A pixel movement is one event however large it is. Otherwise there is one event for each
    // notch, and 0 notches send nothing, so a caller may pass 0 for a direction it does not need.
    const int steps = pixels != 0 ? 1 : std::abs(notches);
    for (int step = 0; step < steps; ++step) {
        // A touchpad event has only a pixel delta and a wheel event only an angle delta, so the
        // receiver can tell them apart. Qt counts angles in eighths of a degree, and 120 is one 15
        // degree notch. A positive value turns the wheel up, toward older messages.
        QWheelEvent event(at, window->mapToGlobal(at), QPoint(0, pixels),
                          QPoint(0, pixels != 0 ? 0 : (notches > 0 ? 120 : -120)), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        // The event is delivered before sendEvent returns, so callers can read the list's position
        // straight after the call.
        QGuiApplication::sendEvent(window, &event);
    }
}

// Waits until the window has drawn no animation frame for a while; false if it never rests.
bool comesToRest(QQuickWindow* window) {
    // The window emits afterAnimating for each frame it prepares, so a silent spy means that
    // nothing asked for a new frame.
    QSignalSpy frames(window, &QQuickWindow::afterAnimating);
    // 40 rounds of 250 ms give the window about 10 seconds to settle. The spy is cleared at the
    // start of each round, so frames from an earlier round do not count against a later one.
    for (int round = 0; round < 40; ++round) {
        frames.clear();
        QTest::qWait(250);
        if (frames.isEmpty())
            return true;
    }
    return false;
}

// The list's scroll offset. It falls as the view moves up to older messages, and only differences
// between two readings are used here.
qreal contentY(QQuickItem* list) {
    return list->property("contentY").toReal();
}

} // namespace

// One instance runs all the tests, so the service and the session counter carry over from test to
// test while the chats do not. Qt Test calls a function once for each row of its _data companion
// and calls cleanup after each of those runs.
class ChatViewsTest : public QObject {
    Q_OBJECT
    std::unique_ptr<ChatService> m_service;
    // The id for the next session. openChat uses it and then raises it by one, so no two chats in
    // a run share an id or find each other's messages. A test that needs the id beforehand may
    // read it here.
    qint64 m_nextId = 1000;
    // The session that openChat opened last, in the form Chats takes. Tests use it to look the
    // chat up, open it again or ask for a second holder.
    QVariantMap m_session;

    // Opens a fresh session's chat through Chats, seeded with `messages` (newest first).
    ChatBLoC* openChat(QList<MessageResultDO> messages = {}, const QString& message = {}) {
        m_session =
            jsonToVariant(SessionDO::newSession({.sessionId = m_nextId++}).toJson()).toMap();
        // The chat is opened before the seed is added, and `message` goes in with the opening, as
        // it does when a chat is started with a first question.
        ChatBLoC* chat = Chats::instance()->open(m_session, message);
        // The seed goes straight into the list, so no request is made and the chat is not
        // processing afterwards.
        if (!messages.isEmpty())
            chat->messageList().add(messages);
        return chat;
    }
    // Closes the chat and deletes it at once. A deferred delete would otherwise wait for an event
    // loop, and the old chat could still be alive when the next row starts.
    static void dispose(ChatBLoC* chat) {
        Chats::instance()->close(chat);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Sends one half of a key stroke, so a test can give a release without its press or mark it as
    // auto-repeated. The event goes to the window, which passes it to the item with active focus;
    // callers therefore make sure of the focus first.
    static void key(QWindow* window, QEvent::Type type, int key, Qt::KeyboardModifiers mods = {},
                    bool autoRepeat = false) {
        // Return carries the text "\r" as it does on a real keyboard. The other keys used here
        // produce no text.
        QKeyEvent event(type, key, mods, key == Qt::Key_Return ? QStringLiteral("\r") : QString(),
                        autoRepeat);
        QGuiApplication::sendEvent(window, &event);
    }

private slots:
    // The style has to be chosen before the first QML that uses Qt Quick Controls is loaded,
    // because later changes have no effect. Doing it here puts it ahead of every view.
    void initTestCase() {
        QQuickStyle::setStyle(QStringLiteral("Basic"));
        m_service = std::make_unique<ChatService>();
    }
    // Also runs after a test that failed. A failed check returns from the test at once, possibly
    // before its own release call, and a reply still held back would then reach into the next
    // test.
    void cleanup() { m_service->release(); }

    // The expected count is the one right after opening, before any answer has come, so a real
    // question gives 1 and not 2.
    void openingSendsOnlyARealMessage_data() {
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("messages");
        QTest::newRow("no message") << QString() << 0;
        // Spaces alone count as no message: nothing is added to the list and no answer is
        // requested.
        QTest::newRow("only spaces") << QStringLiteral("   ") << 0;
        QTest::newRow("a question") << QStringLiteral("你好") << 1;
    }
    void openingSendsOnlyARealMessage() {
        QFETCH(QString, message);
        QFETCH(int, messages);
        // The script has to be in place before the chat opens, because a real first message is
        // sent during the opening.
        m_service->script({answerLine("a", "好", true)});
        ChatBLoC* chat = openChat({}, message);
        QCOMPARE(chat->messageList().size(), messages);
        // Checked without waiting: the send must already be under way when open returns, and the
        // rows with no message must not have started one.
        QCOMPARE(chat->isProcessing(), messages > 0);
        QTRY_VERIFY(!chat->isProcessing());
        dispose(chat);
    }

    // The bar opens once the text shown (the cursor of an unfinished answer included) passes 8.
    void operationsBarFollowsTheAnswerLength_data() {
        QTest::addColumn<QString>("first");
        QTest::addColumn<bool>("finished");
        QTest::addColumn<bool>("shownAtFirst");
        // Exactly 8 characters is still too short, since the text has to be longer than 8. The row
        // with 9 is the first length that passes.
        QTest::newRow("8 characters, finished") << QStringLiteral("12345678") << true << false;
        QTest::newRow("7 and the cursor") << QStringLiteral("1234567") << false << false;
        QTest::newRow("9 characters, finished") << QStringLiteral("123456789") << true << true;
    }
    void operationsBarFollowsTheAnswerLength() {
        QFETCH(QString, first);
        QFETCH(bool, finished);
        QFETCH(bool, shownAtFirst);
        ChatBLoC* chat = openChat({question(QStringLiteral("问"))});
        ChatView view(chat, QStringLiteral("ChatDest"));
        QVERIFY(view.ready);
        MessageResultDO answer = storedMessage(QStringLiteral("a1"), first, 0);
        // An answer without choices counts as unfinished, which is how the view comes to add the
        // cursor to its text.
        if (!finished)
            answer.detail->choices.reset();
        chat->messageList().insertAt(0, answer);
        // The item has to exist before it is fetched, as the pointer is used on the next lines.
        // Being there does not mean being visible: in the rows that expect no bar it is present
        // but hidden.
        QTRY_VERIFY(view.item(QStringLiteral("operationsBar")));
        QQuickItem* bar = view.item(QStringLiteral("operationsBar"));
        QTRY_COMPARE(bar->isVisible(), shownAtFirst);
        // The answer grows in place, as a streamed record replaces it.
        answer.text = first + QStringLiteral("，再多几个字");
        // The replaced text is 6 characters longer, so 7 become 13 and each row ends past the
        // limit. `bar` is not looked up again, so the row's item has to survive the replacement
        // and update in place.
        chat->messageList().replaceAt(0, answer);
        QTRY_VERIFY(bar->isVisible());
        dispose(chat);
    }

    // The bar must also open for an answer that arrives in pieces. Both lines have the id s1, so
    // the second, of 11 characters, takes the place of the first, of one character, instead of
    // adding a message.
    void streamedAnswerOpensTheBar() {
        m_service->script({answerLine("s1", "短"), answerLine("s1", "这是一个更长的回答文本")},
                          true);
        ChatBLoC* chat = openChat();
        ChatView view(chat, QStringLiteral("ChatDest"));
        QVERIFY(view.ready);
        chat->sendText(QStringLiteral("问题"));
        // The cursor at the end shows that the answer is still open, because the script hangs
        // after its last line. value(0) gives an empty text while the list is empty, so polling
        // may start before the first message is there.
        QTRY_COMPARE(shownTexts(chat).value(0),
                     QStringLiteral("这是一个更长的回答文本") + QString(MessageResultDO::cursor));
        // The item is tested before its visibility, so a poll made before the bar exists fails and
        // is repeated instead of using a null pointer.
        QTRY_VERIFY(view.item(QStringLiteral("operationsBar")) &&
                    view.item(QStringLiteral("operationsBar"))->isVisible());
        // The hanging reply ends only now. Without this the chat would go on processing and the
        // wait below would time out.
        m_service->release();
        QTRY_VERIFY(!chat->isProcessing());
        dispose(chat);
    }

    // The bar reads the answer only when an operation asks: a copy taken while the answer is
    // still coming has its text so far, without the cursor; taken later, the whole answer.
    void copyTakesTheAnswerWithoutTheCursor() {
        // The reply is held open after its text, which gives the test time to copy from an
        // unfinished answer.
        m_service->script({answerLine("c1", "这是一个更长的回答文本")}, true);
        ChatBLoC* chat = openChat();
        ChatView view(chat, QStringLiteral("ChatDest"));
        QVERIFY(view.ready);
        chat->sendText(QStringLiteral("问题"));
        // Waits until the bar is more than 60 wide as well as present, so the click below is aimed
        // at a button that has its place.
        QTRY_VERIFY(view.item(QStringLiteral("copyAnswer")) &&
                    view.item(QStringLiteral("operationsBar"))->width() > 60);
        // Each call finds the button again and empties the clipboard first. The second check
        // expects the same text as the first, so a copy left from before would otherwise satisfy
        // it without any click.
        const auto copy = [&] {
            QQuickItem* button = view.item(QStringLiteral("copyAnswer"));
            QGuiApplication::clipboard()->clear();
            QTest::mouseClick(view.window(), Qt::LeftButton, {},
                              button->mapToScene(button->boundingRect().center()).toPoint());
            return QGuiApplication::clipboard()->text();
        };
        // The macro evaluates its expression again on each attempt, so it clicks the button once
        // per attempt until the copied text matches.
        QTRY_COMPARE(copy(), QStringLiteral("这是一个更长的回答文本"));
        m_service->release();
        QTRY_VERIFY(!chat->isProcessing());
        QTRY_COMPARE(copy(), QStringLiteral("这是一个更长的回答文本"));
        dispose(chat);
    }

    // `answer` names the button pressed in the confirmation, and `left` is the list expected
    // afterwards, newest first. Confirming takes away the answer only; its question stays.
    void deletingAnAnswerAsksFirst_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QStringList>("left");
        QTest::newRow("confirmed") << QStringLiteral("confirmOk") << QStringList{"问"};
        QTest::newRow("cancelled")
            << QStringLiteral("confirmCancel") << QStringList{"这是回答的内容，足够长", "问"};
    }
    void deletingAnAnswerAsksFirst() {
        QFETCH(QString, answer);
        QFETCH(QStringList, left);
        ChatBLoC* chat = openChat(
            {storedMessage(QStringLiteral("a1"), QStringLiteral("这是回答的内容，足够长"), 0),
             question(QStringLiteral("问"))});
        {
            // The view has a scope of its own because its end is part of the test: it closes the
            // chat, which must be gone before the session is opened again below.
            ChatView view(chat, QStringLiteral("ChatDest"));
            QVERIFY(view.ready);
            QTRY_VERIFY(view.item(QStringLiteral("deleteAnswer")));
            ChatView::click(view.item(QStringLiteral("deleteAnswer")));
            // The confirmation's buttons are looked for only after the click on delete, since they
            // appear in response to it.
            QTRY_VERIFY(view.item(answer));
            ChatView::click(view.item(answer));
            QTRY_COMPARE(shownTexts(chat), left);
        } // the pane goes, and its chat with it
        // Carries out the deferred delete of the closed chat, so that the lookup on the next line
        // finds nothing.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!ChatBLoC::find(m_session.value(QStringLiteral("id")).toLongLong()));
        // With the first chat gone, this one has to read its messages from storage. The comparison
        // therefore shows that a confirmed deletion was stored too, and that a cancelled one
        // changed nothing there.
        ChatBLoC* reopened = Chats::instance()->open(m_session);
        QCOMPARE(shownTexts(reopened), left);
        // No view was built on this chat, so nothing else would close it.
        dispose(reopened);
    }

    // Each row removes one attachment and names the entry that has to remain, so both directions
    // are covered.
    void attachmentPreviewListsFileBeforeCode_data() {
        QTest::addColumn<QString>("remove");
        QTest::addColumn<QString>("kept");
        QTest::newRow("remove the file")
            << QStringLiteral("removeFile") << QStringLiteral("codeEntry");
        QTest::newRow("remove the code")
            << QStringLiteral("removeCode") << QStringLiteral("fileEntry");
    }
    void attachmentPreviewListsFileBeforeCode() {
        QFETCH(QString, remove);
        QFETCH(QString, kept);
        // The directory and the file in it are deleted when this object goes out of scope, so it
        // has to outlive the chat's use of the path.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("notes.txt"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("hi");
        // Closing writes the buffered bytes to disk before the chat is given the path.
        file.close();
        ChatBLoC* chat = openChat();
        ChatView view(chat, QStringLiteral("ChatDest"));
        QVERIFY(view.ready);
        // The code is attached first and the file second, the reverse of the order expected on
        // screen. The layout must therefore set the order itself and not follow the order of
        // adding.
        chat->performAddCode(CodeBlock{.language = CodeLanguage::go, .code = "fmt.Println()"});
        chat->performAddFile(path);
        QQuickItem* fileEntry = view.item(QStringLiteral("fileEntry"));
        QQuickItem* codeEntry = view.item(QStringLiteral("codeEntry"));
        QTRY_VERIFY(fileEntry->isVisible() && codeEntry->isVisible());
        // Compares the file entry's lower edge with the code entry's upper edge, both in scene
        // coordinates, since the two items need not have the same parent. Touching edges are
        // allowed.
        QTRY_VERIFY(fileEntry->mapToScene({}).y() + fileEntry->height() <=
                    codeEntry->mapToScene({}).y());
        ChatView::click(view.item(remove));
        // Waits until either entry has gone and then checks which one is left, so removing the
        // wrong one fails as well.
        QTRY_VERIFY(!(fileEntry->isVisible() && codeEntry->isVisible()));
        QVERIFY(view.item(kept)->isVisible());
        dispose(chat);
    }

    // Questions q0 (newest), q1, q2 with their answers; keys are released (U, D) or
    // auto-repeated (u, d), or pressed and released (^ for Up, _ for Down) with the caret at
    // `caret` of the draft typed first.
    void arrowKeysWalkThroughQuestions_data() {
        // The walk goes from the newest question to older ones with Up. From an empty field four
        // releases give q0, q1, q2 and then q0 again, and Down as the first key gives q1.
        QTest::addColumn<bool>("withQuestions");
        QTest::addColumn<QString>("draft");
        QTest::addColumn<int>("caret");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("input");
        QTest::newRow("no questions") << false << "" << 0 << "U"
                                      << "";
        QTest::newRow("up: newest") << true << "" << 0 << "U"
                                    << "q0";
        QTest::newRow("down: second newest") << true << "" << 0 << "D"
                                             << "q1";
        QTest::newRow("up twice") << true << "" << 0 << "UU"
                                  << "q1";
        QTest::newRow("wraps around") << true << "" << 0 << "UUUU"
                                      << "q0";
        // Lower-case letters are auto-repeated releases, which must not move the walk. Only the
        // final U counts, so the result is q0 and not q2.
        QTest::newRow("held key steps once") << true << "" << 0 << "uuU"
                                             << "q0";
        // Two lines of 3 characters with a line break between them, 7 in all. Caret 0 is on the
        // first line and caret 7 at the end of the second, so an arrow either has a line to move
        // to inside the draft or it has none.
        const QString draft = QStringLiteral("第一行\n第二行");
        QTest::newRow("up on a draft's second line keeps the draft")
            << true << draft << 7 << "^" << draft;
        QTest::newRow("down on a draft's first line keeps the draft")
            << true << draft << 0 << "_" << draft;
        QTest::newRow("up on a draft's first line walks") << true << draft << 0 << "^"
                                                          << "q0";
        // Up replaces the draft with q0, and Down from there leaves the questions again. The draft
        // has to be remembered when the walk starts, or this step could not restore it.
        QTest::newRow("down past the newest gives the draft back")
            << true << draft << 0 << "^_" << draft;
    }
    void arrowKeysWalkThroughQuestions() {
        QFETCH(bool, withQuestions);
        QFETCH(QString, draft);
        QFETCH(int, caret);
        QFETCH(QString, keys);
        QFETCH(QString, input);
        // The list becomes a0, q0, a1, q1, a2, q2. The answers lie between the questions so that
        // the walk is seen to skip them.
        QList<MessageResultDO> list;
        if (withQuestions)
            for (int i = 0; i < 3; ++i)
                list << storedMessage(QStringLiteral("a%1").arg(i), QStringLiteral("答%1").arg(i),
                                      0)
                     << question(QStringLiteral("q%1").arg(i));
        ChatBLoC* chat = openChat(list);
        ChatView view(chat, QStringLiteral("ChatDest"));
        QVERIFY(view.ready);
        QQuickItem* field = view.item(QStringLiteral("composerInput"));
        field->forceActiveFocus();
        QTRY_VERIFY(field->hasActiveFocus());
        chat->inputController()->setText(draft);
        // The caret is set after the text, because position 7 does not exist until the draft is in
        // the field.
        field->setProperty("cursorPosition", caret);
        // U and D send only a release, while ^ and _ send the press too, which is what moves the
        // caret within a draft. isLower is false for ^ and _, so those count as ordinary releases
        // and not as repeats.
        for (QChar k : keys) {
            const int arrow = (k.toUpper() == u'U' || k == u'^') ? Qt::Key_Up : Qt::Key_Down;
            if (k == u'^' || k == u'_')
                key(view.window(), QEvent::KeyPress, arrow);
            key(view.window(), QEvent::KeyRelease, arrow, {}, k.isLower());
        }
        // The controller and the field are both compared, as a recalled question has to reach the
        // model and the visible input alike.
        QCOMPARE(chat->inputController()->text(), input);
        QCOMPARE(field->property("text").toString(), input);
        dispose(chat);
    }

    // Return sends only when it is pressed alone and no input method composition is open. With
    // Shift it belongs to the text, and during a composition it belongs to the input method.
    void enterSendsUnlessBreakingOrComposing_data() {
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<bool>("composing");
        QTest::addColumn<bool>("sent");
        QTest::newRow("enter") << Qt::KeyboardModifiers() << false << true;
        QTest::newRow("shift+enter") << Qt::KeyboardModifiers(Qt::ShiftModifier) << false << false;
        QTest::newRow("enter ends a composition") << Qt::KeyboardModifiers() << true << false;
    }
    void enterSendsUnlessBreakingOrComposing() {
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(bool, composing);
        QFETCH(bool, sent);
        m_service->script({answerLine("e1", "好的", true)});
        ChatBLoC* chat = openChat();
        ChatView view(chat, QStringLiteral("ChatDest"));
        QVERIFY(view.ready);
        QQuickItem* field = view.item(QStringLiteral("composerInput"));
        field->forceActiveFocus();
        QTRY_VERIFY(field->hasActiveFocus());
        chat->inputController()->setText(QStringLiteral("你好"));
        // The preedit event goes straight to the field and opens a composition that is not yet
        // committed. The check after it makes sure that the key really meets that state.
        if (composing) {
            QInputMethodEvent preedit(QStringLiteral("ni"), {});
            QGuiApplication::sendEvent(field, &preedit);
            QCOMPARE(field->property("preeditText").toString(), QStringLiteral("ni"));
        }
        key(view.window(), QEvent::KeyPress, Qt::Key_Return, modifiers);
        key(view.window(), QEvent::KeyRelease, Qt::Key_Return, modifiers);
        // A send starts at once: it is processing before its first wait.
        QCOMPARE(chat->isProcessing(), sent);
        // After a send the newest text must become non-empty. In the other rows the list must stay
        // empty, which means that not even the question was added.
        if (sent)
            QTRY_COMPARE(shownTexts(chat).value(0, QString()).isEmpty(), false);
        else
            QCOMPARE(chat->messageList().size(), 0);
        QTRY_VERIFY(!chat->isProcessing());
        dispose(chat);
    }

    // Two views of one session (a pane rebuilt for the same selection) share its holder: the
    // first to go leaves the chat, with its messages, to the other.
    void closingOneOfTwoViewsKeepsTheChat() {
        // Opening and asking for the pane return the same object, and each counts as one user of
        // it. The chat is deleted only after as many closes, here two.
        ChatBLoC* chat = openChat({question(QStringLiteral("留下来的问题"))});
        // A QPointer turns null when its object is deleted, so the test can ask whether the chat
        // still exists without touching freed memory.
        const QPointer<ChatBLoC> second = Chats::instance()->pane(m_session);
        QCOMPARE(second.data(), chat);
        Chats::instance()->close(chat);
        // Pending deletes are carried out before the check. A chat wrongly marked for deletion by
        // the first close would otherwise still look alive.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(second);
        QCOMPARE(shownTexts(second), QStringList{QStringLiteral("留下来的问题")});
        Chats::instance()->close(second);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!second);
    }

    // The list follows a growing answer while the reader is at the newest message; once the
    // reader has scrolled back, new and growing messages leave the text in view where it is.
    void listStaysPutWhileReadingBack_data() {
        QTest::addColumn<bool>("readingBack");
        QTest::newRow("at the newest message") << false;
        QTest::newRow("scrolled back") << true;
    }
    void listStaysPutWhileReadingBack() {
        QFETCH(bool, readingBack);
        // 30 exchanges with answers of 6 sentences make the list much taller than the view, so
        // there is something to scroll back to.
        const QList<MessageResultDO> history = pastExchanges(30, 6);
        ChatBLoC* chat = openChat(history);
        ChatView view(chat, QStringLiteral("ChatDest"));
        QVERIFY(view.ready);
        QQuickItem* list = view.item(QStringLiteral("messageList"));
        QVERIFY(list);
        QTRY_VERIFY(list->property("atYEnd").toBool());
        if (readingBack) {
            // The reader drags the history down into view with a finger, slowly, so it doesn't
            // fly on (a mouse drag over text selects it instead).
            static QPointingDevice* finger = QTest::createTouchDevice();
            // The touch starts 100 px below the list's top edge. The finger then moves down 20 px
            // every 20 ms, 400 px in all, which pulls older messages into view.
            const QPoint from = list->mapToScene(QPointF(list->width() / 2, 100)).toPoint();
            QTest::touchEvent(view.window(), finger).press(0, from);
            for (int step = 1; step <= 20; ++step) {
                QTest::touchEvent(view.window(), finger).move(0, from + QPoint(0, step * 20));
                QTest::qWait(20);
            }
            // The finger rests before it lifts, and it lifts where the last move ended. The speed
            // at release is then close to zero, so the list is not flicked onward.
            QTest::qWait(200);
            QTest::touchEvent(view.window(), finger).release(0, from + QPoint(0, 400));
            QTRY_VERIFY(!list->property("moving").toBool());
            QVERIFY(!list->property("atYEnd").toBool());
        }
        // The message drawn at the top of the view, and where it is drawn.
        const auto topItem = [list] {
            QQuickItem* item = nullptr;
            QMetaObject::invokeMethod(list, "itemAt", Q_RETURN_ARG(QQuickItem*, item),
                                      Q_ARG(qreal, 10),
                                      Q_ARG(qreal, list->property("contentY").toReal() + 20));
            return item;
        };
        QQuickItem* anchor = topItem();
        QVERIFY(anchor);
        // Measured against the list and not its content: insertions may change the content's
        // coordinates, while the reader only notices where the text is drawn.
        const qreal anchorY = anchor->mapToItem(list, QPointF()).y();

        // The question and then the answer go in at row 0, so the answer ends up as the newest.
        // Both shift the anchor's row by one, though its place on screen must not change.
        chat->messageList().insertAt(0, question(QStringLiteral("新问题")));
        MessageResultDO answer = storedMessage(QStringLiteral("new"), QStringLiteral("开始"), 0);
        answer.detail->choices.reset();
        chat->messageList().insertAt(0, answer);
        for (int step = 1; step <= 5; ++step) {
            // Each replacement carries the whole text so far, as a streamed record does. The short
            // wait afterwards lets the view lay out each step separately instead of only the last
            // one.
            answer.text = *answer.text + QStringLiteral("\n\n又一段流式文字，让回答越来越长。");
            chat->messageList().replaceAt(0, answer);
            QTest::qWait(30);
        }
        if (readingBack) {
            QTest::qWait(100);
            QVERIFY(!list->property("atYEnd").toBool());
            // The anchor is the same item as before the insertions, so this compares the drawn
            // position of one and the same message.
            QCOMPARE(anchor->mapToItem(list, QPointF()).y(), anchorY);
        } else {
            QTest::qWait(300);
            QTRY_VERIFY(list->property("atYEnd").toBool());
            QQuickItem* newest = nullptr;
            QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, newest),
                                      Q_ARG(int, 0));
            QVERIFY(newest);
            // Being at the end is not enough by itself: the lower edge of the newest message must
            // also lie within the list's height, so that the last line of the answer can be read.
            QTRY_VERIFY(newest->mapToItem(list, QPointF(0, newest->height())).y() <=
                        list->height());
        }
        dispose(chat);
    }

    // A chat with long answers, read back from far above its newest message: at rest nothing on
    // screen moves; a question sent from there shows the new exchange at the bottom, and the
    // list still scrolls afterwards. On both forms.
    void longChatReadBackThenAsked_data() {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QSize>("size");
        QTest::newRow("phone") << QStringLiteral("ChatScreen") << QSize(430, 880);
        QTest::newRow("desktop") << QStringLiteral("ChatDest") << QSize(900, 700);
    }
    void longChatReadBackThenAsked() {
        QFETCH(QString, form);
        QFETCH(QSize, size);
        QList<MessageResultDO> history;
        // Three exchanges of ten sections each. Few messages that are each far taller than the
        // view are the hard case for a list that only estimates the height of items it has not
        // built.
        for (int i = 0; i < 3; ++i) {
            history << storedMessage(QStringLiteral("long%1").arg(i), longMarkdown(10), i);
            history << question(QStringLiteral("第 %1 个问题").arg(i));
        }
        ChatBLoC* chat = openChat(history);
        ChatView view(chat, form, size);
        QVERIFY(view.ready);
        QQuickItem* list = view.item(QStringLiteral("messageList"));
        QVERIFY(list);
        QTRY_VERIFY(list->property("atYEnd").toBool());
        // The chat has to be at rest first, or later movement could not be put down to the wheel
        // or to the question.
        QVERIFY2(comesToRest(view.window()), "the chat keeps animating while nothing changes");

        // Up into the newest long answer, far past what the list keeps built below the view.
        turnWheel(view.window(), list, 30);
        QVERIFY(!list->property("atYEnd").toBool());
        // The script is set only now, after the reading back, and a finished line ends the
        // exchange without a release.
        m_service->script({answerLine("fresh", "新的回答就在这里", true)});
        chat->sendText(QStringLiteral("新的问题"));
        QTRY_VERIFY(!chat->isProcessing());
        // Row 0 has no item while the list is still far from it, and then the answer is simply not
        // shown yet and the poll goes on. Once it is built, its whole height must fit between the
        // list's top and bottom edges.
        const auto newestShown = [list] {
            QQuickItem* newest = nullptr;
            QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, newest),
                                      Q_ARG(int, 0));
            if (!newest || !newest->isVisible())
                return false;
            const QRectF shown =
                newest->mapRectToItem(list, QRectF(0, 0, newest->width(), newest->height()));
            return shown.top() >= 0 && shown.bottom() <= list->height();
        };
        QTRY_VERIFY2(newestShown(), "the new answer is not in view");
        const qreal before = contentY(list);
        turnWheel(view.window(), list, 3);
        // Moving toward older messages lowers the offset, so a smaller value shows that the wheel
        // still works after the jump to the bottom.
        QVERIFY2(contentY(list) < before, "the list no longer scrolls");
        dispose(chat);
    }

    // Wheel steps move the list by the same distance each, however quickly they come, so the
    // same steps land in the same place; a touchpad's pixels move it by those pixels.
    void wheelStepsLandWhereCounted_data() {
        // `up` and `down` count notches and `pixels` a touchpad movement. A row uses one kind or
        // the other, and the unused values are 0.
        QTest::addColumn<int>("up");
        QTest::addColumn<int>("down");
        QTest::addColumn<int>("pixels");
        QTest::newRow("20 notches up") << 20 << 0 << 0;
        QTest::newRow("20 up, then 8 down") << 20 << 8 << 0;
        QTest::newRow("touchpad, 300 px up") << 0 << 0 << 300;
    }
    void wheelStepsLandWhereCounted() {
        QFETCH(int, up);
        QFETCH(int, down);
        QFETCH(int, pixels);
        const QList<MessageResultDO> history = pastExchanges(40, 12);
        ChatBLoC* chat = openChat(history);
        ChatView view(chat, QStringLiteral("ChatDest"));
        QVERIFY(view.ready);
        QQuickItem* list = view.item(QStringLiteral("messageList"));
        QVERIFY(list);
        QTRY_VERIFY(list->property("atYEnd").toBool());
        // The starting offset is read after this, because an offset that is still settling would
        // spoil the exact comparison below.
        QVERIFY(comesToRest(view.window()));
        // One notch moves by the platform's lines per notch times the scroller's line height. With
        // 3 lines of 20 px that would be 60 px.
        const qreal step =
            QGuiApplication::styleHints()->wheelScrollLines() *
            view.item(QStringLiteral("wheelScroller"))->property("lineHeight").toReal();
        const qreal start = contentY(list);
        if (pixels != 0)
            turnWheel(view.window(), list, 0, pixels);
        turnWheel(view.window(), list, up);
        turnWheel(view.window(), list, -down);
        // Upward movement is subtracted, because the offset falls toward older messages. At 60 px
        // a notch, 20 up and 8 down leave 12 notches, so the list would stand at start - 720; the
        // touchpad row gives start - 300.
        const qreal expected = start - pixels - (up - down) * step;
        // Read straight after the last event, so the steps have to take effect at once and add up,
        // even when the next comes before a frame is drawn.
        QCOMPARE(contentY(list), expected);
        // Where the steps ended is where the list stays: nothing flings it on.
        QVERIFY(comesToRest(view.window()));
        QCOMPARE(contentY(list), expected);
        QVERIFY(!list->property("atNewest").toBool());
        dispose(chat);
    }

    // A chat opened for a search result shows that message in the middle of the view, the
    // reader then looking back; asked before the chat opens or while it is shown, on either form.
    void opensAtTheChosenMessage_data() {
        // The two ways of asking differ in order: the request is either waiting when the view is
        // built, or reaches a view already resting at the newest message.
        QTest::addColumn<QString>("form");
        QTest::addColumn<bool>("whileShown");
        QTest::newRow("desktop, chosen before it opens") << QStringLiteral("ChatDest") << false;
        QTest::newRow("desktop, chosen while shown") << QStringLiteral("ChatDest") << true;
        QTest::newRow("mobile, chosen before it opens") << QStringLiteral("ChatScreen") << false;
    }
    void opensAtTheChosenMessage() {
        QFETCH(QString, form);
        QFETCH(bool, whileShown);
        const QList<MessageResultDO> history = pastExchanges(40, 6);
        const QString wanted = QStringLiteral("h30");
        const int row = 60; // h30, counted from the newest
        // Read before openChat, which gives this very id to the session it creates. The comparison
        // after the opening confirms it, and any chat opened in between would break the match.
        const qint64 sessionId = m_nextId;
        // The request is made by session id, so it can be placed before there is a chat for it and
        // is picked up once the chat is shown.
        if (!whileShown)
            Chats::instance()->focusMessage(sessionId, wanted);
        ChatBLoC* chat = openChat(history);
        QCOMPARE(chat->sessionId(), sessionId);
        {
            // The view goes before its chat, as a pane or page does.
            ChatView view(chat, form);
            QVERIFY(view.ready);
            QQuickItem* list = view.item(QStringLiteral("messageList"));
            QVERIFY(list);
            if (whileShown) {
                // Waits for the view to settle at the bottom, so that the request has to move it
                // away from there.
                QTRY_VERIFY(list->property("atYEnd").toBool());
                Chats::instance()->focusMessage(sessionId, wanted);
            }
            // The id is cleared once the request has been dealt with, so an empty id marks the
            // moment when the position can be checked.
            QTRY_VERIFY(chat->focusedMessageId().isEmpty());
            QQuickItem* item = nullptr;
            // The item may be built some time after the jump, so both the call and a non-null
            // result are polled.
            QTRY_VERIFY(QMetaObject::invokeMethod(list, "itemAtIndex",
                                                  Q_RETURN_ARG(QQuickItem*, item),
                                                  Q_ARG(int, row)) &&
                        item);
            QTRY_VERIFY(!list->property("atYEnd").toBool());
            const QRectF shown =
                item->mapRectToItem(list, QRectF(0, 0, item->width(), item->height()));
            // The message overlaps the view if its top is above the lower edge and its bottom
            // below the upper one. In a list 600 high, a message drawn at -50..120 passes and one
            // at 610..780 does not.
            QVERIFY2(shown.top() < list->height() && shown.bottom() > 0,
                     qPrintable(QStringLiteral("message drawn at %1..%2")
                                    .arg(shown.top())
                                    .arg(shown.bottom())));
            // The list must also know that it has left the newest message, or the next change
            // would pull it back down.
            QVERIFY(!list->property("atNewest").toBool());
        }
        dispose(chat);
    }

    // An answer that ended early says how in its bubble and never shows the cursor, also when
    // it was read back from an earlier run (nothing marked it then).
    void endedAnswersShowHowTheyEnded_data() {
        // `mark` is the exact label expected, and empty means that no mark is shown. A broken-off
        // answer adds its reason to the label, while a stopped one has a fixed text.
        QTest::addColumn<bool>("finished");
        QTest::addColumn<QString>("earlyEnd"); // "", "stopped" or "interrupted"
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("mark");
        QTest::newRow("finished") << true << ""
                                  << ""
                                  << "";
        QTest::newRow("stopped") << false << "stopped"
                                 << ""
                                 << "已停止生成";
        QTest::newRow("broken off") << false << "interrupted"
                                    << "网络不给力，请稍后重试"
                                    << "回答中断: 网络不给力，请稍后重试";
        // Neither finished nor given an early end, as an answer looks when the run that was
        // receiving it is over. The view has to conclude by itself that the answer is incomplete.
        QTest::newRow("cut off in an earlier run, unmarked") << false << ""
                                                             << ""
                                                             << "回答中断, 内容可能不完整";
    }
    void endedAnswersShowHowTheyEnded() {
        QFETCH(bool, finished);
        QFETCH(QString, earlyEnd);
        QFETCH(QString, reason);
        QFETCH(QString, mark);
        MessageResultDO answer =
            storedMessage(QStringLiteral("a1"), QStringLiteral("回答的一部分"), 0);
        if (!finished)
            answer.detail->choices.reset();
        if (!earlyEnd.isEmpty())
            answer.setEarlyEnd(earlyEnd == u"stopped" ? MessageResultDO::EarlyEnd::stopped
                                                      : MessageResultDO::EarlyEnd::interrupted,
                               reason);
        ChatBLoC* chat = openChat({answer, question(QStringLiteral("问"))});
        ChatView view(chat, QStringLiteral("ChatDest"));
        QVERIFY(view.ready);
        // The mark's item exists for a finished answer too, only hidden, so waiting for it is
        // valid in every row.
        QTRY_VERIFY(view.item(QStringLiteral("answerEndMark")));
        QQuickItem* endMark = view.item(QStringLiteral("answerEndMark"));
        QCOMPARE(endMark->isVisible(), !mark.isEmpty());
        QCOMPARE(endMark->property("ending").toString().isEmpty(), mark.isEmpty());
        QQuickItem* text = view.item(QStringLiteral("markdownText"));
        QVERIFY(text);
        // An answer without choices would show the cursor while it is being streamed. Here nothing
        // is streaming, so the text must be free of it even in the unfinished rows.
        QVERIFY(!text->property("text").toString().contains(MessageResultDO::cursor));
        if (!mark.isEmpty()) {
            const QList<QQuickItem*> labels = endMark->childItems();
            // Looks through the mark's direct children for one with exactly this text, so their
            // order and number do not matter.
            QVERIFY(std::any_of(labels.begin(), labels.end(), [&](QQuickItem* label) {
                return label->property("text").toString() == mark;
            }));
        }
        dispose(chat);
    }

    // The next question moves the ended answer down the list: it keeps its mark (and shows no
    // cursor) while the new answer is awaited and after it has come.
    void endedAnswerKeepsItsMarkWhenTheNextIsAsked() {
        MessageResultDO answer =
            storedMessage(QStringLiteral("a1"), QStringLiteral("回答的一部分"), 0);
        answer.detail->choices.reset();
        answer.setEarlyEnd(MessageResultDO::EarlyEnd::interrupted, QStringLiteral("服务出错"));
        ChatBLoC* chat = openChat({answer, question(QStringLiteral("问"))});
        ChatView view(chat, QStringLiteral("ChatDest"));
        QVERIFY(view.ready);
        // Each answer on screen may have a mark item, so all are searched for one that is visible
        // and says interrupted. They are fetched anew on each call, since the set changes when an
        // answer is added.
        const auto markShown = [&view] {
            const QList<QQuickItem*> marks = view.items(QStringLiteral("answerEndMark"));
            return std::any_of(marks.begin(), marks.end(), [](QQuickItem* mark) {
                return mark->isVisible() && mark->property("ending").toString() == u"interrupted";
            });
        };
        QTRY_VERIFY(markShown());
        // The reply hangs so that the state during the wait can be inspected, and the release
        // further down gives the state after it.
        m_service->script({answerLine("a2", "新的回答", true)}, /*hang=*/true);
        chat->sendText(QStringLiteral("下一个"));
        QTRY_VERIFY(chat->isProcessing());
        // The old question and answer plus the new question and answer. Only with all four in
        // place has the ended answer really moved down from row 0.
        QTRY_COMPARE(shownTexts(chat).size(), 4);
        QVERIFY(markShown());
        m_service->release();
        QTRY_VERIFY(!chat->isProcessing());
        QVERIFY(markShown());
        dispose(chat);
    }

    // One drag selects within an answer or across messages; Ctrl+C copies questions as typed
    // and answers as they are shown, without their Markdown marks.
    void selectionSpansMessages_data() {
        // Messages are copied from the oldest to the newest, with a blank line between messages
        // and between paragraphs. Positions count the rendered text: position 2 in the last answer
        // is after its bold word, so the asterisks in the source do not count.
        QTest::addColumn<QString>("fromText"); // the text block the drag starts in, at its start
        QTest::addColumn<QString>("toText");   // the block it ends in
        QTest::addColumn<int>("toPosition");   // there; -1: past its end
        QTest::addColumn<QString>("copied");
        QTest::newRow("within one answer") << "第一段文字"
                                           << "第二段" << 2 << "第一段文字\n\n第二";
        QTest::newRow("across messages, to the end")
            << "第二段"
            << "回答" << -1 << "第二段\n\n我的问题\n\n粗体回答";
        QTest::newRow("across messages, into an answer")
            << "第二段"
            << "回答" << 2 << "第二段\n\n我的问题\n\n粗体";
    }
    void selectionSpansMessages() {
        QFETCH(QString, fromText);
        QFETCH(QString, toText);
        QFETCH(int, toPosition);
        QFETCH(QString, copied);
        ChatBLoC* chat = openChat(
            {storedMessage(QStringLiteral("a2"), QStringLiteral("**粗体**回答"), 0),
             question(QStringLiteral("我的问题")),
             storedMessage(QStringLiteral("a1"), QStringLiteral("第一段文字\n\n第二段"), 0),
             question(QStringLiteral("先问"))});
        ChatView view(chat, QStringLiteral("ChatDest"));
        QVERIFY(view.ready);
        // The two answers make three text blocks, one for the newer answer and one for each
        // paragraph of the older. Waiting for all of them keeps the lookups below from missing
        // one.
        QTRY_VERIFY(view.items(QStringLiteral("markdownText")).size() == 3);
        const auto block = [&](const QString& text) -> QQuickItem* {
            for (QQuickItem* item : view.items(QStringLiteral("markdownText")))
                if (item->property("text").toString().contains(text))
                    return item;
            return nullptr;
        };
        QQuickItem* from = block(fromText);
        QQuickItem* to = block(toText);
        QVERIFY(from && to);
        // One pixel inside the left edge and a little below the top, so the selection starts
        // before the block's first character.
        const QPoint start = from->mapToScene(QPointF(1, 4)).toPoint();
        QPoint end = to->mapToScene(QPointF(to->width() - 1, to->height() - 2)).toPoint();
        if (toPosition >= 0) {
            // positionToRectangle gives the caret's rectangle in the block's own coordinates, so
            // it has to be mapped to the scene. Its centre is the point between the last selected
            // character and the next one.
            QRectF at;
            QMetaObject::invokeMethod(to, "positionToRectangle", Q_RETURN_ARG(QRectF, at),
                                      Q_ARG(int, toPosition));
            end = to->mapToScene(at.center()).toPoint();
        }
        QTest::mousePress(view.window(), Qt::LeftButton, {}, start);
        // A move to the halfway point comes before the final one, so the pointer travels across
        // the messages instead of jumping from press to release.
        QTest::mouseMove(view.window(), (start + end) / 2);
        QTest::mouseMove(view.window(), end);
        QTest::mouseRelease(view.window(), Qt::LeftButton, {}, end);
        QVERIFY(!from->property("selectedText").toString().isEmpty());
        // Emptied first, so the comparison below can only be met by what Ctrl+C puts there.
        QGuiApplication::clipboard()->clear();
        QTest::keyClick(view.window(), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), copied);
        dispose(chat);
    }

    // Typing goes to the composer as soon as a chat opens; a recalled question has the caret
    // at its end.
    void composerTakesTheFocus_data() {
        QTest::addColumn<QString>("form");
        QTest::newRow("desktop") << QStringLiteral("ChatDest");
        QTest::newRow("phone form") << QStringLiteral("ChatScreen");
    }
    void composerTakesTheFocus() {
        QFETCH(QString, form);
        ChatBLoC* chat = openChat({storedMessage(QStringLiteral("a0"), QStringLiteral("答"), 0),
                                   question(QStringLiteral("上一个问题"))});
        ChatView view(chat, form);
        QVERIFY(view.ready);
        QQuickItem* field = view.item(QStringLiteral("composerInput"));
        // The test does not set the focus itself; the view has to give it to the input on opening.
        QTRY_VERIFY(field->hasActiveFocus());
        // One step back in the history recalls the latest question. Its 5 characters must leave
        // the caret at 5, ready for typing on.
        chat->switchHistory(1);
        QCOMPARE(field->property("text").toString(), QStringLiteral("上一个问题"));
        QCOMPARE(field->property("cursorPosition").toInt(), QStringLiteral("上一个问题").size());
        dispose(chat);
    }

    // The whole chat is shared, not only what is in view, in pages no taller than a page may be,
    // marked "n/N" when there are several.
    void longChatSharesInPages_data() {
        // The page count is given as a range, because line heights, and with them the number of
        // pages, depend on the fonts available.
        QTest::addColumn<int>("pairs");
        QTest::addColumn<int>("answerLines");
        QTest::addColumn<int>("minPages");
        QTest::addColumn<int>("maxPages");
        QTest::newRow("a short chat on one page") << 2 << 3 << 1 << 1;
        QTest::newRow("200 messages") << 100 << 4 << 3 << 60;
        QTest::newRow("one answer taller than a page") << 1 << 400 << 2 << 10;
    }
    void longChatSharesInPages() {
        QFETCH(int, pairs);
        QFETCH(int, answerLines);
        QFETCH(int, minPages);
        QFETCH(int, maxPages);
        QList<MessageResultDO> history;
        // Runs from the oldest pair to the newest and puts each in front, question first and then
        // answer. Two pairs give a1, q1, a0, q0, the order the list expects.
        for (int i = 0; i < pairs; ++i) {
            QStringList lines;
            for (int line = 0; line < answerLines; ++line)
                lines << QStringLiteral("第 %1 个回答的第 %2 行, 说得详细一些。").arg(i).arg(line);
            history.prepend(question(QStringLiteral("第 %1 个问题").arg(i)));
            history.prepend(storedMessage(QStringLiteral("a%1").arg(i), lines.join(u'\n'), 1));
        }
        ChatBLoC* chat = openChat(history);
        ChatView view(chat, QStringLiteral("ShareSnapshotDest"), {420, 700});
        QVERIFY(view.ready);
        QObject* step = view.window()->rootObject();
        // Becomes ready once the pages have been drawn and encoded, which for 200 messages can
        // take far longer than the default wait.
        QTRY_VERIFY_WITH_TIMEOUT(step->property("ready").toBool(), 60000);
        const QVariantList pages =
            step->property("bloc").value<QObject*>()->property("pages").toList();
        QVERIFY2(pages.size() >= minPages && pages.size() <= maxPages,
                 qPrintable(QString::number(pages.size())));
        for (const QVariant& page : pages) {
            // A page is an encoded picture, and decoding it shows both that it is valid and how
            // tall it really is. None may be taller than 4096 pixels.
            const QImage image = QImage::fromData(page.toByteArray());
            QVERIFY(!image.isNull());
            QVERIFY2(image.height() <= 4096, qPrintable(QString::number(image.height())));
        }
        QQuickItem* mark = view.item(QStringLiteral("pageMark"));
        QVERIFY(mark);
        QCOMPARE(mark->isVisible(), pages.size() > 1);
        // One arg fills both places, so 3 pages give "3/3", the mark of the last page.
        if (pages.size() > 1)
            QCOMPARE(mark->property("text").toString(), QStringLiteral("%1/%1").arg(pages.size()));
        QCOMPARE(view.items(QStringLiteral("sharePagePicture")).size(), pages.size());
        dispose(chat);
    }

    // Every page of a shared chat is dark to its bottom, where the white logo and the grey call
    // to scan stand, and a long last answer is laid out whole before the pages are cut.
    void sharedPagesAreDarkAndWhole() {
        // 120 separate paragraphs, since the blank lines between them make many blocks that have
        // to be laid out before the height is final.
        QStringList lines;
        for (int paragraph = 0; paragraph < 120; ++paragraph)
            lines << QStringLiteral("第 %1 段, 一个很长的回答要完整地放进分享的图片。")
                         .arg(paragraph);
        ChatBLoC* chat = openChat({storedMessage(QStringLiteral("a0"), lines.join(u"\n\n"), 1),
                                   question(QStringLiteral("问题"))});
        ChatView view(chat, QStringLiteral("ShareSnapshotDest"), {420, 700});
        QVERIFY(view.ready);
        QObject* step = view.window()->rootObject();
        QTRY_VERIFY_WITH_TIMEOUT(step->property("ready").toBool(), 60000);
        const QVariantList pages =
            step->property("bloc").value<QObject*>()->property("pages").toList();
        for (const QVariant& page : pages) {
            const QImage image = QImage::fromData(page.toByteArray());
            // A pixel near the bottom left corner, the third row from below. A page filled only as
            // far as its content would show another colour or transparency there. Lightness alone
            // would let black through, so blue must also exceed red by more than 16; a colour of
            // 10, 16, 40 passes.
            const QColor corner = image.pixelColor(2, image.height() - 3);
            // The page's navy, not black, white or see-through.
            QVERIFY2(corner.alpha() == 255 && corner.lightness() < 60 &&
                         corner.blue() > corner.red() + 16,
                     qPrintable(corner.name(QColor::HexArgb)));
        }
        // The last page ends where the conversation, laid out in full, ends.
        QQuickItem* conversation = view.item(QStringLiteral("shareConversation"));
        QQuickItem* card = view.item(QStringLiteral("shareCard"))->parentItem();
        QVERIFY(conversation && card);
        // Only answers inside the shared conversation are waited for. The conversation's height is
        // final once they are all built, so comparing earlier could use a height that still grows.
        for (QQuickItem* answer : view.items(QStringLiteral("answerMarkdown")))
            if (conversation->isAncestorOf(answer))
                QTRY_VERIFY(answer->property("built").toBool());
        // The band is the strip of the conversation that a page shows. For the last page its top
        // plus its height must reach the conversation's end exactly: a band of 500 from 4000 fits
        // a conversation of 4500.
        QCOMPARE(card->property("bandTop").toReal() + card->property("bandHeight").toReal(),
                 conversation->height());
        dispose(chat);
    }

    // Both chat forms with a question, a streamed Markdown answer (and on the desktop a pending
    // attachment) draw; with MIRELO_CHAT_SHOTS naming a directory, the pictures are kept there
    // (for the README).
    void chatDraws_data() {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("picture");
        QTest::newRow("desktop") << QStringLiteral("ChatDest") << QSize(900, 700)
                                 << QStringLiteral("chat-desktop.png");
        QTest::newRow("mobile") << QStringLiteral("ChatScreen") << QSize(400, 800)
                                << QStringLiteral("chat-mobile.png");
    }
    void chatDraws() {
        QFETCH(QString, form);
        QFETCH(QSize, size);
        QFETCH(QString, picture);
        // Bold text, a code block and a list in one answer, so that the picture covers several
        // kinds of Markdown block.
        m_service->script(
            {answerLine("r1",
                        "当然可以。下面是一个 **Go** 的例子：\n\n```go\nfunc main() {\n"
                        "    fmt.Println(\"你好, Mirelo\")\n}\n```\n\n"
                        "- 用 `go run` 运行\n- 输出一行问候",
                        true)});
        ChatBLoC* chat = openChat();
        ChatView view(chat, form, size);
        QVERIFY(view.ready);
        chat->sendText(QStringLiteral("用 Go 写一个打印问候的程序"));
        QTRY_VERIFY(!chat->isProcessing());
        // Added after the answer has finished, so the attachment stays pending in the composer and
        // is not sent along with the question.
        if (form == QStringLiteral("ChatDest"))
            chat->performAddCode(CodeBlock{.language = CodeLanguage::go, .code = "package main"});
        // The bar has to be opened to its width before the picture is taken, or the grab could
        // catch it half open.
        QTRY_VERIFY(view.item(QStringLiteral("operationsBar")) &&
                    view.item(QStringLiteral("operationsBar"))->width() > 60);
        // The whole answer is in view, its end at the bottom.
        QTRY_VERIFY(view.item(QStringLiteral("messageList"))->property("atYEnd").toBool());
        const QImage shown = view.window()->grabWindow();
        QVERIFY(!shown.isNull());
        // The picture is saved only if the variable is set and not empty. The directory has to
        // exist already, because saving an image does not create it, and a failed save fails the
        // test.
        if (const QString directory = qEnvironmentVariable("MIRELO_CHAT_SHOTS");
            !directory.isEmpty())
            QVERIFY(shown.save(directory + u'/' + picture));
        dispose(chat);
    }
};

// Supplies main with the application object and runs the slots above. The class is declared in a
// .cpp file, so its moc output has to be included after it.
QTEST_MAIN(ChatViewsTest)
#include "tst_chat_views.moc"
