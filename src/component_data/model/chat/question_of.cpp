/*
 * Finds the question behind an answer, first among remembered pairs and then in the given list.
 * Only successful finds are remembered, as copies, so a failed search is repeated on the next
 * call.
 */
#include "question_of.h"

#include <map>

namespace {
// Answer id (absent ids share one entry) to question. Only touched on the event loop.
std::map<std::optional<QString>, MessageResultDO>& knownQuestions() {
    static std::map<std::optional<QString>, MessageResultDO> known;
    return known;
}
} // namespace

std::optional<MessageResultDO> questionOf(const QList<MessageResultDO>& list,
                                          const MessageResultDO& answer) {
    auto& known = knownQuestions();
    if (const auto it = known.find(answer.id); it != known.end())
        return it->second;
    // indexOf() compares by id, so any copy of the answer finds its place.
    const qsizetype position = list.indexOf(answer);
    // The list runs from new to old, so the question is at position + 1; an answer in last place
    // has no older neighbour.
    if (position < 0 || position + 1 >= list.size())
        return std::nullopt;
    const MessageResultDO& older = list.at(position + 1);
    if (!older.isFromMe())
        return std::nullopt;
    known.insert_or_assign(answer.id, older);
    return older;
}
