/*
 * Builds the list of chats a search runs over, in the order of the stored sessions, pairing each
 * session's texts with its stored messages.
 */
#include "chat_corpus.h"

#include "component_data/data_source/local/prefs/prefs.h"
#include "framework/persist/value_store.h"
#include "module_core/bloc/local/chat_bloc.h"

std::shared_ptr<const ChatCorpus> takeChatCorpus() {
    // Comes before the reads below, so that they see the flushed messages.
    ChatBLoC::flushAllStoredMessages();
    auto corpus = std::make_shared<ChatCorpus>();
    const ValueStore* store = ValueStore::current();
    for (const SessionDO& session : Prefs::instance().getSessionList()) {
        if (!session.id)
            continue;
        SearchedChat chat{.sessionId = *session.id,
                          .title = session.title.value_or(QString()),
                          .lastQuestion = session.lastSendMessage.value_or(QString()).trimmed(),
                          .messages = nullptr};
        if (store)
            chat.messages =
                store->readShared(ChatBLoC::messageListPrefix + QString::number(*session.id));
        // Chats without a non-empty message array are left out, so a chat's index counts the kept
        // chats, not the stored sessions.
        if (chat.messages && chat.messages->is_array() && !chat.messages->empty())
            corpus->append(std::move(chat));
    }
    return corpus;
}
