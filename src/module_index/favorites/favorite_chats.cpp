#include "favorite_chats.h"

#include "component_data/data_source/local/prefs/prefs.h"
#include "framework/json_variant.h"
#include "framework/persist/value_store.h"
#include "module_core/bloc/local/chat_bloc.h"

namespace {

bool storedListHolds(qint64 sessionId, const std::string& messageId) {
    const ValueStore* store = ValueStore::current();
    if (!store)
        return false;
    const std::shared_ptr<const Json> list =
        store->readShared(ChatBLoC::messageListPrefix + QString::number(sessionId));
    if (!list || !list->is_array())
        return false;
    for (const Json& message : *list) {
        if (!message.is_object())
            continue;
        const auto id = message.find("id");
        if (id != message.end() && id->is_string() &&
            id->get_ref<const std::string&>() == messageId)
            return true;
    }
    return false;
}

} // namespace

std::optional<qint64> chatHolding(const QString& messageId) {
    ChatBLoC::flushAllStoredMessages();
    const std::string id = messageId.toStdString();
    for (const SessionDO& session : Prefs::instance().getSessionList())
        if (session.id && storedListHolds(*session.id, id))
            return *session.id;
    return std::nullopt;
}

bool chatHolds(qint64 sessionId, const QString& messageId) {
    if (ChatBLoC* live = ChatBLoC::find(sessionId))
        live->flushStoredMessages();
    return storedListHolds(sessionId, messageId.toStdString());
}
