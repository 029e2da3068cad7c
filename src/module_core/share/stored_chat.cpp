/*
 * Assembles a chat for export from its session record and its messages. Both message sources
 * deliver the newest first, and storedChat reverses the list once at the end.
 */
#include "stored_chat.h"

#include "component_data/data_source/local/prefs/prefs.h"
#include "framework/failure.h"
#include "framework/persist/value_store.h"
#include "module_core/bloc/local/chat_bloc.h"
#include "module_core/bloc/local/stored_message_list.h"

#include <algorithm>

namespace {

QList<MessageResultDO> messagesNewestFirst(qint64 sessionId) {
    // An open chat decides the result even when its list has no value yet: that gives an empty
    // list, and the store isn't consulted.
    if (ChatBLoC* open = ChatBLoC::find(sessionId))
        return open->messageList().value().value_or(QList<MessageResultDO>());
    ValueStore* store = ValueStore::current();
    const QString key = ChatBLoC::messageListPrefix + QString::number(sessionId);
    const std::optional<Json> stored = store ? store->read(key) : std::nullopt;
    // Without a store or an entry the chat exports with no messages; only a missing session is an
    // error.
    return stored ? readStoredMessageList(*stored, key, *store) : QList<MessageResultDO>();
}

} // namespace

ExportedChat storedChat(qint64 sessionId) {
    std::optional<SessionDO> session = Prefs::instance().getSession(sessionId);
    if (!session)
        throw TextFailure(QStringLiteral("会话不存在: %1").arg(sessionId));
    QList<MessageResultDO> messages = messagesNewestFirst(sessionId);
    std::reverse(messages.begin(), messages.end());
    return {.session = std::move(*session), .messages = std::move(messages)};
}
