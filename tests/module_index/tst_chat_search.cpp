#include "await_task.h"
#include "component_data/data_source/data_source.h"
#include "component_data/data_source/local/app_paths.h"
#include "component_data/data_source/local/local_boxes.h"
#include "component_data/data_source/local/prefs/prefs.h"
#include "component_data/model/chat/message_versions.h"
#include "component_data/model/clock.h"
#include "framework/json_variant.h"
#include "framework/persist/value_store.h"
#include "module_core/bloc/local/chat_bloc.h"
#include "module_core/chat/chats.h"
#include "module_index/bloc/chat_search_bloc.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A stored message: questions carry "__self__/…" ids, answers the service's.
MessageResultDO message(const QString& id, const QString& text) {
    MessageResultDO m;
    m.id = id;
    m.text = text;
    return m;
}

QString questionId(int n) {
    return MessageResultDO::selfIdPrefix.toString() + QStringLiteral("/q%1").arg(n);
}

// A search of `query` run to its end, the pause after typing skipped.
void searchFor(ChatSearchBLoC& search, const QString& query) {
    search.setQuery(query);
    search.searchNow();
    QTRY_VERIFY(search.isFinished());
}

// Every row of the results: "# title" for headings, "before[match]after" for matches.
QStringList shown(const SearchResultsModel& results) {
    QStringList rows;
    for (int row = 0; row < results.count(); ++row) {
        const QVariantMap r = results.get(row);
        rows << (r.value("isGroup").toBool()
                     ? QStringLiteral("# ") + r.value("title").toString()
                     : r.value("before").toString() + u'[' + r.value("match").toString() + u']' +
                           r.value("after").toString());
    }
    return rows;
}

} // namespace

class ChatSearchTest : public QObject {
    Q_OBJECT
    QTemporaryDir m_data;
    qint64 m_updateAt = 1'700'000'000'000;

    // Stores a session with `texts` as its messages (newest first), updated after every session
    // stored before it; returns its id.
    qint64 storeChat(const QString& title, const QStringList& texts) {
        SessionDO session = SessionDO::newSession({.title = title});
        Clock::setFixedNow(QDateTime::fromMSecsSinceEpoch(++m_updateAt));
        awaitTask(Prefs::instance().editSession(session));
        Clock::setFixedNow(std::nullopt);
        QList<MessageResultDO> list;
        for (int i = 0; i < texts.size(); ++i)
            list << message(i % 2 ? questionId(i) : QStringLiteral("a%1").arg(i), texts[i]);
        ValueStore::current()->write(ChatBLoC::messageListPrefix + QString::number(*session.id),
                                     MessageResultDO::toJsonList(list));
        return *session.id;
    }

private slots:
    void initTestCase() {
        AppPaths::overrideDataDirectoryForTest(m_data.path());
        LocalBoxes::openPersistedValues();
        awaitTask(DataSource::init());
    }
    void init() { awaitTask(Prefs::instance().clearSession()); }

    // Matches lie anywhere inside the text (Chinese has no spaces); letters match in any case;
    // the line shown is the one that holds the match.
    void findsInsideText_data() {
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("two Chinese characters inside a sentence")
            << QStringList{"今天晚上我们一起去海边看星空吧", "明天再说"} << "星空"
            << QStringList{"# 会话", "今天晚上我们一起去海边看[星空]吧"};
        QTest::newRow("lower case finds upper case")
            << QStringList{"学习 RUST 的第一天", "Python 也不错"} << "rust"
            << QStringList{"# 会话", "学习 [RUST] 的第一天"};
        QTest::newRow("upper case finds lower case")
            << QStringList{"I like rust a lot"} << "Rust"
            << QStringList{"# 会话", "I like [rust] a lot"};
        QTest::newRow("letters beyond ASCII in any case")
            << QStringList{"Café ÉLAN du matin"} << "élan"
            << QStringList{"# 会话", "Café [ÉLAN] du matin"};
        QTest::newRow("only the matching line, cut around the match")
            << QStringList{"第一行\n这一行很长很长很长很长很长很长很长很长的前文然后出现关键字咖啡"
                           "\n末行"}
            << "咖啡" << QStringList{"# 会话", "…很长很长很长的前文然后出现关键字[咖啡]"};
        QTest::newRow("each message once, newest first")
            << QStringList{"咖啡和咖啡", "没有", "一杯咖啡"} << "咖啡"
            << QStringList{"# 会话", "[咖啡]和咖啡", "一杯[咖啡]"};
        QTest::newRow("no match") << QStringList{"今天天气很好"} << "星空" << QStringList{};
        QTest::newRow("blank query") << QStringList{"今天天气很好"} << "  " << QStringList{};
    }
    void findsInsideText() {
        QFETCH(QStringList, texts);
        QFETCH(QString, query);
        QFETCH(QStringList, expected);
        storeChat(QStringLiteral("会话"), texts);
        ChatSearchBLoC search;
        search.setQuery(query);
        search.searchNow();
        QTRY_VERIFY(!search.isSearching());
        QCOMPARE(shown(*search.results()), expected);
    }

    // Matches in three chats give three groups under the chats' titles, newest chat first.
    void groupsMatchesByChat() {
        storeChat(QStringLiteral("旅行"), {"去海边看星空", "订酒店"});
        storeChat(QStringLiteral("无关"), {"写代码"});
        storeChat(QStringLiteral("天文"), {"星空摄影", "镜头", "星空很美"});
        storeChat(QStringLiteral("诗歌"), {"满天星空"});
        ChatSearchBLoC search;
        searchFor(search, QStringLiteral("星空"));
        QCOMPARE(search.results()->groupCount(), 3);
        QCOMPARE(shown(*search.results()),
                 (QStringList{"# 诗歌", "满天[星空]", "# 天文", "[星空]摄影", "[星空]很美",
                              "# 旅行", "去海边看[星空]"}));
    }

    // Choosing a result asks that chat to show the message when it opens, or at once when it is
    // open already.
    void choosingOpensTheChatAtTheMessage_data() {
        QTest::addColumn<bool>("alreadyOpen");
        QTest::newRow("chat opened after the choice") << false;
        QTest::newRow("chat open already") << true;
    }
    void choosingOpensTheChatAtTheMessage() {
        QFETCH(bool, alreadyOpen);
        const qint64 id = storeChat(QStringLiteral("天文"), {"镜头", "星空摄影", "三脚架"});
        const QVariantMap stored =
            jsonToVariant(Prefs::instance().getSession(id)->toJson()).toMap();
        ChatBLoC* open = alreadyOpen ? Chats::instance()->open(stored) : nullptr;
        ChatSearchBLoC search;
        searchFor(search, QStringLiteral("星空"));

        const QVariantMap session = search.choose(1);
        QCOMPARE(session.value("id").toLongLong(), id);
        QVERIFY(search.choose(0).isEmpty()); // a heading opens nothing
        ChatBLoC* chat = alreadyOpen ? open : Chats::instance()->open(session);
        QCOMPARE(chat->sessionId(), id);
        QCOMPARE(chat->focusedMessageId(), questionId(1));
        chat->focusHandled();
        Chats::instance()->close(chat);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The search reads what the store holds at the time it runs: a message deleted after an
    // earlier search is not found, also while its chat has not yet written the change.
    void deletedMessageIsNotFound_data() {
        QTest::addColumn<bool>("chatOpen");
        QTest::newRow("deleted in the open chat") << true;
        QTest::newRow("deleted from the stored list") << false;
    }
    void deletedMessageIsNotFound() {
        QFETCH(bool, chatOpen);
        const qint64 id = storeChat(QStringLiteral("天文"), {"星空摄影", "镜头"});
        ChatSearchBLoC search;
        searchFor(search, QStringLiteral("星空"));
        QCOMPARE(search.results()->count(), 2);

        ChatBLoC* chat = nullptr;
        if (chatOpen) {
            chat = Chats::instance()->open(
                jsonToVariant(Prefs::instance().getSession(id)->toJson()).toMap());
            chat->removeMessage(0); // written after its quiet period
        } else {
            ValueStore::current()->write(
                ChatBLoC::messageListPrefix + QString::number(id),
                MessageResultDO::toJsonList({message(questionId(1), QStringLiteral("镜头"))}));
        }
        search.setQuery(QString());
        searchFor(search, QStringLiteral("星空"));
        QCOMPARE(search.results()->count(), 0);
        if (chat)
            Chats::instance()->close(chat);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Only the version shown is searched; walking to another one makes it the one found.
    void onlyTheVersionShownIsFound() {
        const qint64 id = storeChat(QStringLiteral("天文"), {"镜头", "问"});
        const MessageResultDO shownAnswer = message_versions::withNewVersion(
            {message(QStringLiteral("a0"), QStringLiteral("星空摄影"))},
            message(QStringLiteral("a1"), QStringLiteral("镜头很重要")));
        ValueStore::current()->write(
            ChatBLoC::messageListPrefix + QString::number(id),
            MessageResultDO::toJsonList(
                {shownAnswer, message(questionId(1), QStringLiteral("问"))}));
        ChatSearchBLoC search;
        searchFor(search, QStringLiteral("星空"));
        QCOMPARE(shown(*search.results()), QStringList());

        ChatBLoC* chat = Chats::instance()->open(
            jsonToVariant(Prefs::instance().getSession(id)->toJson()).toMap());
        chat->switchBranch(0, -1); // written after its quiet period; the search writes it first
        search.setQuery(QString());
        searchFor(search, QStringLiteral("星空"));
        QCOMPARE(shown(*search.results()), (QStringList{"# 天文", "[星空]摄影"}));
        search.setQuery(QString());
        searchFor(search, QStringLiteral("镜头"));
        QCOMPARE(shown(*search.results()), QStringList());
        Chats::instance()->close(chat);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Typing on cancels a search still running; results of an older query never show, and the
    // pause after typing lets only the last query run.
    void staleResultsAreDropped_data() {
        QTest::addColumn<bool>("typedDuringPause");
        QTest::newRow("newer query while the older one runs") << false;
        QTest::newRow("typing on within the pause") << true;
    }
    void staleResultsAreDropped() {
        QFETCH(bool, typedDuringPause);
        // Enough history that the first search is still running when the next one starts.
        const QStringList texts(
            200, QStringLiteral("一段很长的回答，提到了咖啡也提到了星空。").repeated(4));
        for (int i = 0; i < 100; ++i)
            storeChat(QStringLiteral("会话 %1").arg(i), texts);
        ChatSearchBLoC search;
        QStringList matchesShown;
        connect(&search, &ChatSearchBLoC::resultsArrived, this, [&] {
            for (int row = 0; row < search.results()->count(); ++row)
                if (!search.results()->get(row).value("isGroup").toBool())
                    matchesShown << search.results()->get(row).value("match").toString();
        });
        search.setQuery(QStringLiteral("咖啡"));
        if (!typedDuringPause)
            search.searchNow();
        search.setQuery(QStringLiteral("星空"));
        QTRY_VERIFY(search.isFinished());
        QCOMPARE(search.results()->groupCount(), 100);
        matchesShown.removeDuplicates();
        QCOMPARE(matchesShown, QStringList{"星空"});
    }
};

QTEST_MAIN(ChatSearchTest)

#include "tst_chat_search.moc"
