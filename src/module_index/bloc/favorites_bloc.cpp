/*
 * Keeps the rows of favourites in step with the store and answers presses on them. init() fills
 * the model, then listens to the favourites and the sessions; both feeds merely start m_reload,
 * whose timeout has reload() rebuild the whole list. Rows are snapshots, so open() takes just the
 * key from a row and looks up the favourite and its chat again, while remove() takes the row out
 * before the store is written. After dispose() has ended both feeds, init() can start them again.
 */
#include "favorites_bloc.h"

#include "component_data/data_source/local/prefs/prefs.h"
#include "component_data/model/chat/favorite_origin.h"
#include "framework/actions.h"
#include "framework/json_variant.h"
#include "framework/logger.h"
#include "framework/toasts.h"
#include "markdown_parser.h"
#include "module_core/bloc/local/chat_bloc.h"
#include "module_core/chat/chats.h"
#include "module_index/bloc/index_bloc.h"
#include "module_index/favorites/favorite_chats.h"

#include <algorithm>

namespace {

// Drops the bool of runQuietAction() so that remove() has a plain task to hand to spawn().
QCoro::Task<> withoutResult(QCoro::Task<bool> task) {
    co_await std::move(task);
}

// The chats the favourites belong to, by message id, where they are still stored.
QHash<QString, SessionDO> chatsOf(const QList<MessageResultDO>& favorites) {
    QHash<QString, qint64> ids;
    QSet<QString> unknown;
    for (const MessageResultDO& favorite : favorites) {
        // reload() and open() use this same fallback for a favourite without an id; the keys must
        // agree or its chat is not found.
        const QString key = favorite.id.value_or(QStringLiteral("__self__"));
        if (const auto known = FavoriteOrigin::of(favorite).sessionId)
            ids.insert(key, *known);
        else
            unknown.insert(key);
    }
    // One call for all the favourites that don't know their chat, since the lookup goes through
    // the stored message lists.
    ids.insert(chatsHolding(unknown));
    QHash<QString, SessionDO> chats;
    // A session no longer stored gets no entry, which callers read as the chat being gone.
    for (auto it = ids.cbegin(); it != ids.cend(); ++it)
        if (std::optional<SessionDO> session = Prefs::instance().getSession(it.value()))
            chats.insert(it.key(), std::move(*session));
    return chats;
}

// The answer's beginning, its lines without the blank ones between paragraphs.
QString excerptOf(const MessageResultDO& favorite) {
    const QString text = markdownPlainText(favorite.text.value_or(QString()));
    QStringList lines;
    qsizetype length = 0;
    for (const QStringView line : QStringView(text).split(u'\n')) {
        const QStringView trimmed = line.trimmed();
        if (trimmed.isEmpty())
            continue;
        lines << trimmed.toString();
        // The extra one counts the line break of the join. Three lines of 100 give 101, 202, 303:
        // the loop stops after the third, and the 302 joined characters are cut to 240.
        length += trimmed.size() + 1;
        if (length >= FavoritesBLoC::excerptLength)
            break;
    }
    return lines.join(u'\n').left(FavoritesBLoC::excerptLength);
}

} // namespace

FavoritesBLoC::FavoritesBLoC(QObject* parent)
    : QObject(parent)
    , m_favorites(new FavoriteListModel(this)) {
    m_reload.setSingleShot(true);
    // Fires once control is back in the event loop; each further start() before that restarts the
    // same single shot.
    m_reload.setInterval(0);
    connect(&m_reload, &QTimer::timeout, this, &FavoritesBLoC::reload);
}

void FavoritesBLoC::init() {
    if (m_favoritesFeed)
        return;
    reload();
    m_favoritesFeed =
        Prefs::instance().watchFavorites(this, [this](const QString&) { m_reload.start(); });
    // Titles change, and a deleted chat leaves its favourites without one.
    m_sessionFeed = Prefs::instance().sessionList()(
        [this](const QList<SessionDO>&) { m_reload.start(); }, [](std::exception_ptr) {});
}

void FavoritesBLoC::dispose() {
    m_sessionFeed.cancel();
    disconnect(m_favoritesFeed);
    m_favoritesFeed = {};
    // Last, when no feed can start it again: a reload already due would otherwise still run.
    m_reload.stop();
}

void FavoritesBLoC::reload() {
    QList<MessageResultDO> stored = Prefs::instance().getFavoriteList();
    // Favourites with equal stamps keep their stored order, so they don't swap places between
    // reloads.
    std::stable_sort(stored.begin(), stored.end(), [](const auto& a, const auto& b) {
        return FavoriteOrigin::sortStamp(a) > FavoriteOrigin::sortStamp(b);
    });
    const QHash<QString, SessionDO> chats = chatsOf(stored);
    QList<FavoriteRow> rows;
    rows.reserve(stored.size());
    for (const MessageResultDO& favorite : stored) {
        const QString key = favorite.id.value_or(QStringLiteral("__self__"));
        const auto chat = chats.constFind(key);
        const bool kept = chat != chats.cend();
        rows.append({.key = key,
                     .excerpt = excerptOf(favorite),
                     .title = kept ? chat->title.value_or(QString()) : QString(),
                     .time = favorite.time(),
                     .sessionId = kept ? chat->id : std::nullopt});
    }
    m_favorites->reset(std::move(rows));
}

QVariantMap FavoritesBLoC::open(int row, bool select) {
    if (row < 0 || row >= m_favorites->count())
        return {};
    const QString key = m_favorites->rows().at(row).key;
    // Read afresh: the chat may have gone since the row was made.
    QList<MessageResultDO> favorite;
    for (const MessageResultDO& stored : Prefs::instance().getFavoriteList())
        if (stored.id.value_or(QStringLiteral("__self__")) == key)
            favorite << stored;
    const QHash<QString, SessionDO> chats = chatsOf(favorite);
    const auto chat = chats.constFind(key);
    if (chat == chats.cend() || !chat->id) {
        L::i(QStringLiteral("收藏所在的对话已不存在: ") + key);
        Toasts::instance()->show(chatGone);
        return {};
    }
    if (chatHolds(*chat->id, key))
        Chats::instance()->focusMessage(*chat->id, key);
    else
        Toasts::instance()->show(answerGone); // the chat opens where it was
    // The task takes its own copy of the session, as `chats` ends with this call.
    if (select)
        spawn(IndexBLoC::performSelectSession(*chat));
    return jsonToVariant(chat->toJson()).toMap();
}

void FavoritesBLoC::remove(int row) {
    if (row < 0 || row >= m_favorites->count())
        return;
    // The row goes at once: a second press right after it means the next favourite, not this
    // one again.
    spawn(withoutResult(runQuietAction(performRemoveFavorite(m_favorites->take(row).key))));
}

// The message appears after the store's removal has finished; an exception from it skips the
// message and passes to the awaiting caller.
QCoro::Task<> FavoritesBLoC::performRemoveFavorite(QString key) {
    co_await Prefs::instance().removeFavorite(std::move(key));
    Toasts::instance()->show(ChatBLoC::favoriteRemoved);
}
