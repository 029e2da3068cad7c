/*
 * Stores sessions as JSON under their integer ids, and turns changes of the box into streams for
 * listeners. Single edits go through storeEdited, which stamps the time and puts the session; the
 * callers differ in whether they wait for the write. Removals are numbered by one growing counter.
 * A chat takes a SessionWriteRight with the current number when it begins, and storeChange
 * compares it with later removals before it writes, so a late answer cannot bring a removed
 * session back.
 */
#include "prefs_session.h"

#include "component_data/box/box.h"
#include "component_data/data_source/local/flags.h"
#include "component_data/data_source/local/local_boxes.h"
#include "component_data/model/clock.h"
#include "framework/failure.h"
#include "framework/logger.h"

#include <algorithm>

namespace {

BoxKey sessionKey(const SessionDO& session) {
    // Without an id there is no key to store under, so this throws before the box is touched.
    if (!session.id)
        throw FormatFailure(QStringLiteral("SessionDO.id 缺失, 无法保存"));
    return BoxKey(*session.id);
}

// Delivers `make()` to a listener, or its failure to the error listener.
template <typename T, typename Make>
void deliver(const std::function<void(const T&)>& onValue,
             const std::function<void(std::exception_ptr)>& onError, Make&& make) {
    // Filled inside the try but delivered after it, so onError hears of failures of make() only;
    // an exception thrown by the listener itself goes on to the caller.
    std::optional<T> value;
    try {
        value = make();
    } catch (...) {
        if (onError)
            onError(std::current_exception());
        return;
    }
    onValue(*value);
}

} // namespace

QCoro::Task<> PrefsSession::init() {
    co_await PrefsBase::init();
    m_sessions = &LocalBoxes::store().open(QStringLiteral("session"));
}

QList<SessionDO> PrefsSession::getSessionList() const {
    const bool onlyWithMessages = Flags::isMobile();
    QList<SessionDO> list;
    const Box& box = sessions();
    for (const BoxKey& key : box.keys()) {
        const BoxValue* value = box.find(key);
        if (!value || value->is_null())
            continue;
        std::optional<SessionDO> session;
        try {
            session = SessionDO::fromJson(*value);
        } catch (const FormatFailure& failure) {
            // One damaged record must not hide the others; it stays in the box for rescue.
            L::w(QStringLiteral("跳过无法读取的会话 %1: %2")
                     .arg(key.toDisplayString(), failure.text()));
            continue;
        }
        if (!onlyWithMessages || session->hasMessage())
            list.append(std::move(*session));
    }
    // Stamps are in milliseconds: a session made right after another change can share its stamp.
    // The id counter only grows, so on a tie the larger id, the later session, goes first.
    std::sort(list.begin(), list.end(), [](const SessionDO& a, const SessionDO& b) {
        const qint64 aAt = a.updateAt.value_or(0);
        const qint64 bAt = b.updateAt.value_or(0);
        // A missing stamp counts as 0 and sorts last: ids 2 and 5, both stamped 900, and id 9
        // without a stamp come out as 5, 2, 9.
        return aAt != bAt ? aAt > bAt : a.id.value_or(0) > b.id.value_or(0);
    });
    return list;
}

StreamSource<QList<SessionDO>> PrefsSession::sessionList() {
    return [this](std::function<void(const QList<SessionDO>&)> onValue,
                  std::function<void(std::exception_ptr)> onError) {
        auto emitList = [this, onValue, onError] {
            deliver<QList<SessionDO>>(onValue, onError, [this] { return getSessionList(); });
        };
        // Runs while the caller is still subscribing, so the listener must cope with a first value
        // that arrives before it holds the Subscription.
        emitList();
        auto context = std::make_shared<QObject>();
        sessions().watch(context.get(), [emitList](const BoxEvent& event) {
            L::i(QStringLiteral("会话列表产生变动: %1 %2")
                     .arg(event.key.toDisplayString(),
                          event.value ? QString::fromStdString(event.value->dump())
                                      : QStringLiteral("null")));
            emitList();
        });
        return Subscription([context] {}); // dropping the context ends the watch
    };
}

// A damaged record throws FormatFailure here, whereas getSessionList skips it.
std::optional<SessionDO> PrefsSession::getSession(qint64 id) const {
    const BoxValue* stored = sessions().find(BoxKey(id));
    if (!stored || stored->is_null())
        return std::nullopt;
    return SessionDO::fromJson(*stored);
}

StreamSource<SessionDO> PrefsSession::sessionById(qint64 id) {
    return [this, id](std::function<void(const SessionDO&)> onValue,
                      std::function<void(std::exception_ptr)> onError) {
        // A failed first read is reported but does not end the stream: the watch below is still
        // set up, so a later readable value of this session reaches the listener.
        std::optional<SessionDO> now;
        try {
            now = getSession(id);
        } catch (...) {
            if (onError)
                onError(std::current_exception());
        }
        if (now)
            onValue(*now);
        auto context = std::make_shared<QObject>();
        sessions().watch(BoxKey(id), context.get(), [onValue, onError](const BoxEvent& event) {
            if (event.deleted || !event.value || event.value->is_null())
                return; // deletions are not sessions
            deliver<SessionDO>(onValue, onError, [&] { return SessionDO::fromJson(*event.value); });
        });
        return Subscription([context] {});
    };
}

BoxWrite PrefsSession::storeEdited(SessionDO& session) {
    // The stamp has to come before toJson, or the stored copy would carry the old time.
    session.updateAt = Clock::nowMs();
    return sessions().put(sessionKey(session), session.toJson());
}

QCoro::Task<> PrefsSession::editSession(SessionDO& session) {
    // The session is used only before the co_await, so the reference need not stay valid while the
    // write is awaited.
    BoxWrite write = storeEdited(session);
    co_await accepted(std::move(write));
}

QCoro::Task<> PrefsSession::updateSessionList(QList<SessionDO> list) {
    std::vector<std::pair<BoxKey, BoxValue>> batch;
    batch.reserve(std::size_t(list.size()));
    // The whole batch is built before putAll, so one session without an id throws before any of
    // the list is stored.
    for (const SessionDO& session : list)
        batch.emplace_back(sessionKey(session), session.toJson());
    BoxWrite write = sessions().putAll(std::move(batch));
    co_await accepted(std::move(write));
}

QCoro::Task<> PrefsSession::deleteSession(qint64 id) {
    // Numbers the removal: with m_removals at 4, this deletion becomes 5. A right taken before has
    // since 4 and ends; one taken afterwards has since 5 and holds.
    m_deletedAt.insert(id, ++m_removals);
    BoxWrite write = sessions().remove(BoxKey(id));
    co_await accepted(std::move(write));
}

QCoro::Task<> PrefsSession::clearSession() {
    // A clearing takes its number from the same counter as single deletions, so holds can compare
    // both with one since value.
    m_clearedAt = ++m_removals;
    m_deletedAt.clear(); // the clearing covers them
    sessions().clear();
    co_return;
}

SessionWriteRight PrefsSession::takeWriteRight(qint64 id) const {
    return {.sessionId = id, .since = m_removals};
}

// A right ends when either removal has a larger number than its since. A session that was never
// deleted on its own counts as 0, which passes for every right.
bool PrefsSession::holds(const SessionWriteRight& right) const {
    return m_clearedAt <= right.since && m_deletedAt.value(right.sessionId, 0) <= right.since;
}

bool PrefsSession::storeAsked(const SessionWriteRight& right, const SessionDO& fallback,
                              const std::function<void(SessionDO&)>& change) {
    // The stored session wins over the fallback, which is used only when nothing is stored and
    // then takes the id of the right.
    std::optional<SessionDO> base = getSession(right.sessionId);
    if (!base) {
        base = fallback;
        base->id = right.sessionId;
    }
    return storeChange(right, std::move(base), change, false);
}

bool PrefsSession::storeAnswered(const SessionWriteRight& right,
                                 const std::function<void(SessionDO&)>& change) {
    // There is no fallback here: when the session is not stored, the empty optional makes
    // storeChange return false.
    return storeChange(right, getSession(right.sessionId), change, true);
}

bool PrefsSession::storeChange(const SessionWriteRight& right, std::optional<SessionDO> base,
                               const std::function<void(SessionDO&)>& change, bool wait) {
    // Checked before change runs, so a dropped write has no side effects from it. Nothing suspends
    // between this check and the put below, so no other coroutine on this thread can remove the
    // session in between.
    if (!holds(right) || !base) {
        L::i(QStringLiteral("会话 %1 已删除, 不再保存").arg(right.sessionId));
        return false;
    }
    change(*base);
    BoxWrite write = storeEdited(*base);
    if (!wait)
        return true; // a failed write reaches the error log, memory already holds the session
    try {
        // Blocks the calling thread. When the write fails, the box takes the change back out of
        // memory, so false here means that the summary is in neither place.
        write.waitForAccepted();
    } catch (...) {
        L::e(QStringLiteral("会话 %1 的摘要未能保存").arg(right.sessionId));
        return false;
    }
    return true;
}
