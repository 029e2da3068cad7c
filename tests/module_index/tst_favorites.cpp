#include "await_task.h"
#include "component_data/data_source/data_source.h"
#include "component_data/data_source/local/app_paths.h"
#include "component_data/data_source/local/local_boxes.h"
#include "component_data/data_source/local/prefs/prefs.h"
#include "component_data/model/chat/favorite_origin.h"
#include "component_data/model/chat/message_versions.h"
#include "component_data/model/clock.h"
#include "framework/json_variant.h"
#include "framework/persist/value_store.h"
#include "framework/toasts.h"
#include "module_core/bloc/local/chat_bloc.h"
#include "module_core/chat/chat_messages.h"
#include "module_core/chat/chats.h"
#include "module_index/bloc/favorites_bloc.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

MessageResultDO message(const QString& id, const QString& text, qint64 createdMs) {
    MessageResultDO m;
    m.id = id;
    m.text = text;
    m.detail.emplace().created = createdMs;
    return m;
}

// The rows of the view as "excerpt | chat title" ("-" for a chat that is gone).
QStringList shown(const FavoriteListModel& model) {
    QStringList rows;
    for (const FavoriteRow& row : model.rows())
        rows << row.excerpt + QStringLiteral(" | ") + (row.sessionId ? row.title : u"-"_qs);
    return rows;
}

} // namespace

class FavoritesTest : public QObject {
    Q_OBJECT
    QTemporaryDir m_data;
    qint64 m_updateAt = 1'700'000'000'000;

    // Stores a chat whose answers are `answers` (oldest first), each after its question; the
    // answers' ids are "<prefix>1", "<prefix>2", …. Returns the session id.
    qint64 storeChat(const QString& title, const QString& prefix, const QStringList& answers) {
        SessionDO session = SessionDO::newSession({.title = title});
        Clock::setFixedNow(QDateTime::fromMSecsSinceEpoch(++m_updateAt));
        awaitTask(Prefs::instance().editSession(session));
        Clock::setFixedNow(std::nullopt);
        QList<MessageResultDO> list; // newest first
        for (int i = 0; i < answers.size(); ++i) {
            const qint64 at = m_updateAt + i * 1000;
            list.prepend(message(MessageResultDO::selfIdPrefix.toString() +
                                     QStringLiteral("/%1%2").arg(prefix).arg(i + 1),
                                 QStringLiteral("问题 %1").arg(i + 1), at));
            list.prepend(message(prefix + QString::number(i + 1), answers[i], at + 1));
        }
        ValueStore::current()->write(ChatBLoC::messageListPrefix + QString::number(*session.id),
                                     MessageResultDO::toJsonList(list));
        return *session.id;
    }

    static QVariantMap sessionMap(qint64 id) {
        return jsonToVariant(Prefs::instance().getSession(id)->toJson()).toMap();
    }

    // The chat of `id` opened as a view opens it, with its rows as the view reads them.
    struct OpenChat {
        ChatBLoC* chat;
        std::unique_ptr<ChatMessages> rows = std::make_unique<ChatMessages>();
        int rowOf(const QString& key) const { return rows->rowOf(key); }
        bool starred(const QString& key) const {
            return rows->data(rows->index(rowOf(key)), ChatMessages::FavoriteRole).toBool();
        }
    };
    OpenChat openChat(qint64 id) {
        OpenChat open{Chats::instance()->open(sessionMap(id))};
        open.rows->setChat(open.chat);
        return open;
    }
    void closeChat(OpenChat& open) {
        open.rows->setChat(nullptr);
        open.chat->focusHandled();
        Chats::instance()->close(open.chat);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

private slots:
    void initTestCase() {
        AppPaths::overrideDataDirectoryForTest(m_data.path());
        LocalBoxes::openPersistedValues();
        awaitTask(DataSource::init());
    }
    void init() {
        awaitTask(Prefs::instance().clearSession());
        for (const MessageResultDO& favorite : Prefs::instance().getFavoriteList())
            awaitTask(Prefs::instance().removeFavorite(*favorite.id));
    }

    // The star on an answer, the stored favourites and the view follow each other whichever
    // side changes them; each change is told with its toast.
    void starFollowsTheFavourites_data() {
        QTest::addColumn<QStringList>("steps"); // "star a1", "remove a1" (from the view)
        QTest::addColumn<QStringList>("starred");
        QTest::addColumn<QStringList>("listed");
        QTest::addColumn<QString>("toast");
        QTest::newRow("added from the answer") << QStringList{"star a2"} << QStringList{"a2"}
                                               << QStringList{"第二个回答 | 旅行"} << "收藏成功";
        QTest::newRow("two added, newest first")
            << QStringList{"star a1", "star a2"} << QStringList{"a1", "a2"}
            << QStringList{"第二个回答 | 旅行", "第一个回答 | 旅行"} << "收藏成功";
        QTest::newRow("the star pressed again takes it back")
            << QStringList{"star a1", "star a1"} << QStringList{} << QStringList{} << "已取消收藏";
        QTest::newRow("removed from the view, the open chat's star goes out")
            << QStringList{"star a1", "star a2", "remove a1"} << QStringList{"a2"}
            << QStringList{"第二个回答 | 旅行"} << "已取消收藏";
    }
    void starFollowsTheFavourites() {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, starred);
        QFETCH(QStringList, listed);
        QFETCH(QString, toast);
        const qint64 id = storeChat(u"旅行"_qs, u"a"_qs, {u"第一个回答"_qs, u"第二个回答"_qs});
        FavoritesBLoC view;
        view.init();
        OpenChat open = openChat(id);
        QSignalSpy redrawn(open.rows.get(), &QAbstractItemModel::dataChanged);
        qint64 now = 1'800'000'000'000;
        for (const QString& step : steps) {
            Clock::setFixedNow(QDateTime::fromMSecsSinceEpoch(now += 1000));
            const QString key = step.section(u' ', 1);
            const qsizetype toldBefore = redrawn.size();
            if (step.startsWith(u"star"))
                open.chat->favoriteMessage(open.rowOf(key));
            else
                view.remove(view.favorites()->rowOf(key));
            QTRY_VERIFY(redrawn.size() > toldBefore); // the row's star is drawn again
            QCOMPARE(redrawn.last().at(0).value<QModelIndex>().row(), open.rowOf(key));
        }
        Clock::setFixedNow(std::nullopt);
        for (const QString& key : {u"a1"_qs, u"a2"_qs})
            QCOMPARE(open.starred(key), starred.contains(key));
        QTRY_COMPARE(shown(*view.favorites()), listed);
        QCOMPARE(Toasts::instance()->text(), toast);
        // A question is never shown as a favourite.
        QVERIFY(!open.rows->data(open.rows->index(1), ChatMessages::FavoriteRole).toBool());
        closeChat(open);
    }

    // Opening a favourite opens its chat at the answer; a favourite that cannot be opened there
    // says why. Favourites kept before they knew their chat are found in the stored chats.
    void openingAFavourite_data() {
        QTest::addColumn<QString>("kept"); // "marked" or "without chat" (an old favourite)
        // "", "chat deleted", "answer deleted" or "asked again" (its version no longer shown)
        QTest::addColumn<QString>("after");
        QTest::addColumn<bool>("opens");
        QTest::addColumn<bool>("atAnswer");
        QTest::addColumn<QString>("toast");
        QTest::newRow("favourite of today") << "marked"
                                            << "" << true << true << "";
        QTest::newRow("old favourite without its chat's id") << "without chat"
                                                             << "" << true << true << "";
        QTest::newRow("its chat deleted")
            << "marked"
            << "chat deleted" << false << false << FavoritesBLoC::chatGone;
        QTest::newRow("old favourite, its chat deleted")
            << "without chat"
            << "chat deleted" << false << false << FavoritesBLoC::chatGone;
        QTest::newRow("the answer deleted from its chat")
            << "marked"
            << "answer deleted" << true << false << FavoritesBLoC::answerGone;
        QTest::newRow("asked again since: opens walked back to its version")
            << "marked"
            << "asked again" << true << true << "";
        QTest::newRow("old favourite asked again since") << "without chat"
                                                         << "asked again" << true << true << "";
    }
    void openingAFavourite() {
        QFETCH(QString, kept);
        QFETCH(QString, after);
        QFETCH(bool, opens);
        QFETCH(bool, atAnswer);
        QFETCH(QString, toast);
        storeChat(u"别的对话"_qs, u"x"_qs, {u"无关的回答"_qs});
        const qint64 id = storeChat(u"天文"_qs, u"s"_qs, {u"星空摄影"_qs, u"镜头的选择"_qs});
        storeChat(u"更新的对话"_qs, u"y"_qs, {u"也无关"_qs});
        const MessageResultDO answer = message(u"s1"_qs, u"星空摄影"_qs, m_updateAt);
        awaitTask(Prefs::instance().saveFavorite(
            kept == u"marked" ? FavoriteOrigin::mark(answer, id, Clock::nowMs()) : answer));
        if (after == u"chat deleted") {
            awaitTask(Prefs::instance().deleteSession(id));
        } else if (after == u"answer deleted") {
            OpenChat open = openChat(id);
            open.chat->removeMessage(open.rowOf(u"s1"_qs)); // still waiting to be written
            closeChat(open);
        } else if (after == u"asked again") {
            // s1 and all after it become the earlier version of a new answer to question 1.
            const QString key = ChatBLoC::messageListPrefix + QString::number(id);
            QList<MessageResultDO> list =
                MessageResultDO::fromJsonList(*ValueStore::current()->readShared(key));
            const int s1 = int(list.size()) - 2; // newest first: s2, q2, s1, q1
            const MessageResultDO again = message_versions::withNewVersion(
                list.first(s1 + 1), message(u"s1b"_qs, u"又一次的回答"_qs, m_updateAt + 5));
            list.remove(0, s1 + 1);
            list.prepend(again);
            ValueStore::current()->write(key, MessageResultDO::toJsonList(list));
        }
        FavoritesBLoC view;
        view.init();
        QCOMPARE(
            shown(*view.favorites()),
            QStringList{after == u"chat deleted" ? u"星空摄影 | -"_qs : u"星空摄影 | 天文"_qs});
        Toasts::instance()->show(u"之前的提示"_qs);

        const QVariantMap session = view.open(0);
        QCOMPARE(session.value("id").toLongLong(), opens ? id : 0);
        QCOMPARE(Toasts::instance()->text(), toast.isEmpty() ? u"之前的提示"_qs : toast);
        if (opens) {
            OpenChat open = openChat(id);
            QCOMPARE(open.chat->focusedMessageId(), atAnswer ? u"s1"_qs : QString());
            // The answer is among the rows shown, its version walked to where it was kept.
            QCOMPARE(open.rowOf(u"s1"_qs) >= 0, atAnswer);
            closeChat(open);
        }
        // Whatever became of its chat, the favourite can be removed.
        view.remove(0);
        QTRY_COMPARE(view.favorites()->count(), 0);
        QVERIFY(!Prefs::instance().isFavorite(u"s1"_qs));
    }

    // The desktop view selects the favourite's chat in the session index, which shows it.
    void openingOnTheDesktopSelectsTheChat() {
        const qint64 other = storeChat(u"别的对话"_qs, u"x"_qs, {u"无关的回答"_qs});
        const qint64 id = storeChat(u"天文"_qs, u"s"_qs, {u"星空摄影"_qs});
        SessionDO selected = *Prefs::instance().getSession(other);
        selected.isSelected = true;
        awaitTask(Prefs::instance().updateSessionList({selected}));
        awaitTask(Prefs::instance().saveFavorite(
            FavoriteOrigin::mark(message(u"s1"_qs, u"星空摄影"_qs, 1), id, Clock::nowMs())));
        FavoritesBLoC view;
        view.init();
        QCOMPARE(view.open(0, true).value("id").toLongLong(), id);
        QTRY_VERIFY(Prefs::instance().getSession(id)->isSelected);
        QVERIFY(!Prefs::instance().getSession(other)->isSelected);
        OpenChat open = openChat(id);
        closeChat(open);
    }

    // The stored copy keeps the answer as it was, with where and when it was kept beside it.
    void storedCopyKnowsItsChat() {
        const qint64 id = storeChat(u"天文"_qs, u"s"_qs, {u"星空摄影"_qs});
        OpenChat open = openChat(id);
        Clock::setFixedNow(QDateTime::fromMSecsSinceEpoch(1'800'000'000'000));
        open.chat->favoriteMessage(open.rowOf(u"s1"_qs));
        QTRY_VERIFY(Prefs::instance().isFavorite(u"s1"_qs));
        Clock::setFixedNow(std::nullopt);
        const MessageResultDO stored = Prefs::instance().getFavoriteList().value(0);
        QCOMPARE(stored.text, std::optional<QString>(u"星空摄影"_qs));
        QCOMPARE(FavoriteOrigin::of(stored).sessionId, std::optional<qint64>(id));
        QCOMPARE(FavoriteOrigin::of(stored).favoredAt, std::optional<qint64>(1'800'000'000'000));
        closeChat(open);
    }
};

QTEST_GUILESS_MAIN(FavoritesTest)
#include "tst_favorites.moc"
