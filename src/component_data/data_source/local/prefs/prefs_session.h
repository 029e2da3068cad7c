#pragma once

#include "component_data/box/box_write.h"
#include "component_data/data_source/local/prefs/prefs_base.h"
#include "component_data/model/chat/session_do.h"
#include "framework/observable/kinds.h"

#include <QHash>
#include <QList>
#include <functional>

// What a chat may still store for its session: taken when the chat begins. Deleting that session,
// or clearing every session (also a logout that clears), after that moment ends it, so a chat
// that was still answering never brings back what the user removed.
struct SessionWriteRight {
    qint64 sessionId = -1;
    quint64 since = 0; // the store's removal count when the right was taken
};

// The session layer: the box "session", one SessionDO per session id.
class PrefsSession : public PrefsBase {
public:
    // The base layer's init, then "session".
    QCoro::Task<> init() override;

    // Every stored session (on phones only those with messages), newest updateAt first
    // (on a tie, the larger id first).
    QList<SessionDO> getSessionList() const;
    // The list now, then again after every change of the box.
    StreamSource<QList<SessionDO>> sessionList();
    std::optional<SessionDO> getSession(qint64 id) const;
    // The session now (when stored), then after every change of its key that leaves a value.
    StreamSource<SessionDO> sessionById(qint64 id);

    // Stamps updateAt with now (on the given object) and stores the session under its id.
    QCoro::Task<> editSession(SessionDO& session);
    // Stores every session under its id in one batch, updateAt untouched.
    QCoro::Task<> updateSessionList(QList<SessionDO> sessions);
    QCoro::Task<> deleteSession(qint64 id);
    QCoro::Task<> clearSession();

    // --- Writes of a chat, which hold only while nothing removed their session since.
    SessionWriteRight takeWriteRight(qint64 id) const;
    bool holds(const SessionWriteRight& right) const;
    // A question was asked: stores the session as `change` leaves it (making it when it is not
    // stored yet). Dropped when the right no longer holds; returns whether it was stored.
    bool storeAsked(const SessionWriteRight& right, const SessionDO& fallback,
                    const std::function<void(SessionDO&)>& change);
    // An answer ended: updates the stored session with `change` and waits until the operating
    // system has it. Never makes a session: one that is not stored (deleted, cleared) stays
    // gone. Returns whether it was stored.
    bool storeAnswered(const SessionWriteRight& right,
                       const std::function<void(SessionDO&)>& change);

protected:
    Box& sessions() const { return opened(m_sessions, "session"); }
    // The synchronous store write behind editSession, for callers that do not wait.
    BoxWrite storeEdited(SessionDO& session);

private:
    bool storeChange(const SessionWriteRight& right, std::optional<SessionDO> base,
                     const std::function<void(SessionDO&)>& change, bool wait);

    Box* m_sessions = nullptr;
    // Removals so far, and when each session was last deleted and all were last cleared.
    quint64 m_removals = 0;
    quint64 m_clearedAt = 0;
    QHash<qint64, quint64> m_deletedAt;
};
