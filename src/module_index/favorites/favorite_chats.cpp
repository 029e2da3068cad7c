#include "favorite_chats.h"

#include "component_data/data_source/local/prefs/prefs.h"
#include "component_data/model/chat/message_versions.h"
#include "framework/json_variant.h"
#include "framework/persist/value_store.h"
#include "module_core/bloc/local/chat_bloc.h"

#include <functional>
#include <unordered_set>

namespace {

// Calls `onId` with the id of every message stored for `sessionId`, until it returns true;
// returns whether one did.
bool anyStoredId(qint64 sessionId, const std::function<bool(const std::string&)>& onId) {
    const ValueStore* store = ValueStore::current();
    if (!store)
        return false;
    const std::shared_ptr<const Json> list =
        store->readShared(ChatBLoC::messageListPrefix + QString::number(sessionId));
    // Versions not shown count: walking to them shows the message again.
    return list && message_versions::anyId(*list, onId);
}

} // namespace

QHash<QString, qint64> chatsHolding(const QSet<QString>& messageIds) {
    QHash<QString, qint64> found;
    if (messageIds.isEmpty())
        return found;
    // Favourites without their chat come from earlier runs: their chats are on disk already, so
    // nothing waiting to be written needs to go first.
    std::unordered_set<std::string> wanted;
    for (const QString& id : messageIds)
        wanted.insert(id.toStdString());
    for (const SessionDO& session : Prefs::instance().getSessionList()) {
        if (!session.id)
            continue;
        const bool all = anyStoredId(*session.id, [&](const std::string& id) {
            if (wanted.erase(id) > 0)
                found.insert(QString::fromStdString(id), *session.id);
            return wanted.empty();
        });
        if (all)
            break;
    }
    return found;
}

bool chatHolds(qint64 sessionId, const QString& messageId) {
    if (ChatBLoC* live = ChatBLoC::find(sessionId))
        live->flushStoredMessages();
    const std::string wanted = messageId.toStdString();
    return anyStoredId(sessionId, [&](const std::string& id) { return id == wanted; });
}
