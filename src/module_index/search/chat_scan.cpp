/*
 * Walks the corpus on the calling thread and reports each matching message by its chat and message
 * index. scanChats passes the view from storedText to the query, gathers the hits, and hands them
 * over between chats. The corpus must stay unchanged while it runs.
 */
#include "chat_scan.h"

namespace {

// Later hits go out in batches of about this many, so the views are not woken for every chat.
constexpr qsizetype batchSize = 500;

} // namespace

// The view points into the message's own string, so it is valid only while that JSON lives
// unchanged. A missing or non-string text gives an empty view, which no query matches.
std::string_view storedText(const Json& message) {
    if (!message.is_object())
        return {};
    const auto text = message.find("text");
    if (text == message.end() || !text->is_string())
        return {};
    return text->get_ref<const std::string&>();
}

bool scanChats(const ChatCorpus& corpus, const TextQuery& query,
               const std::function<bool()>& stillWanted,
               const std::function<void(QList<SearchHit>)>& deliver) {
    QList<SearchHit> found;
    bool deliveredAny = false;
    for (int chat = 0; chat < corpus.size(); ++chat) {
        if (!stillWanted())
            return false;
        const Json& messages = *corpus[chat].messages;
        for (int message = 0; message < int(messages.size()); ++message) {
            if (const auto match = query.find(storedText(messages[std::size_t(message)])))
                found.append({chat, message, *match});
        }
        // Checked after a whole chat, so one chat's hits are never split: after the first
        // delivery, chats with 200 and 400 hits go out together as 600.
        if (!found.isEmpty() && (!deliveredAny || found.size() >= batchSize)) {
            deliver(std::exchange(found, {}));
            deliveredAny = true;
        }
    }
    if (!found.isEmpty())
        deliver(std::move(found));
    return true;
}
