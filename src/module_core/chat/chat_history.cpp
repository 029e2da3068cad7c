#include "chat_history.h"

#include "component_data/data_source/local/prefs/prefs.h"
#include "framework/persist/value_store.h"
#include "module_core/bloc/local/chat_bloc.h"

QCoro::Task<> clearChatHistory() {
    co_await Prefs::instance().clearSession();
    if (ValueStore* values = ValueStore::current())
        values->removeStartingWith(ChatBLoC::messageListPrefix);
    // After the clearing: what the open chats still had waiting is dropped by the store.
    ChatBLoC::forgetAllMessages();
}
