#pragma once

#include "component_data/box/box_write.h"
#include "component_data/data_source/local/prefs/prefs_base.h"
#include "component_data/model/chat/session_do.h"
#include "framework/observable/kinds.h"

#include <QList>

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

protected:
    Box& sessions() const { return opened(m_sessions, "session"); }
    // The synchronous store write behind editSession, for callers that do not wait.
    BoxWrite storeEdited(SessionDO& session);

private:
    Box* m_sessions = nullptr;
};
