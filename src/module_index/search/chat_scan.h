#pragma once

#include "chat_corpus.h"
#include "text_query.h"

#include <QList>
#include <atomic>
#include <functional>

// One message that matches: where it is in the corpus and where the first match lies in its
// stored text.
struct SearchHit {
    int chat = 0;    // in the corpus
    int message = 0; // in the chat's stored list
    TextQuery::Match match;
};

// Finds the messages of `corpus` whose text matches `query`, chat by chat in corpus order.
// `deliver` gets the hits found so far: once after the first chat that has any (so the first
// results show early), then in batches, and never empty. Stops early, returning false, when
// `stillWanted` turns false (checked before every chat). Runs on any thread.
bool scanChats(const ChatCorpus& corpus, const TextQuery& query,
               const std::function<bool()>& stillWanted,
               const std::function<void(QList<SearchHit>)>& deliver);

// The stored text of one message ("" when it has none).
std::string_view storedText(const Json& message);
