#pragma once

#include "framework/json_variant.h"

#include <QList>
#include <QString>
#include <memory>

// One stored chat as the search reads it: the session and its stored message list (newest
// first), shared with the store so that another thread can read it while the store moves on.
struct SearchedChat {
    qint64 sessionId = 0;
    QString title;
    QString lastQuestion;                 // tells apart chats that share a title
    std::shared_ptr<const Json> messages; // a JSON list; null when the chat has none stored
};

using ChatCorpus = QList<SearchedChat>;

// Every listed session with its stored messages, newest session first, as the store holds them
// now. Chats still waiting to write their messages write them first. Interface thread only.
std::shared_ptr<const ChatCorpus> takeChatCorpus();
