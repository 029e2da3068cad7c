/*
 * Reads and writes the two marks in a favourite's extension and derives the time it is sorted by.
 */
#include "favorite_origin.h"

namespace {

constexpr const char* sessionIdKey = "favoriteSessionId";
constexpr const char* favoredAtKey = "favoredAt";

std::optional<qint64> integerAt(const nlohmann::ordered_json& object, const char* key) {
    if (!object.is_object())
        return std::nullopt;
    const auto found = object.find(key);
    // A float such as 12.0 or a text such as "12" counts as no mark.
    if (found == object.end() || !found->is_number_integer())
        return std::nullopt;
    return found->get<qint64>();
}

} // namespace

FavoriteOrigin FavoriteOrigin::of(const MessageResultDO& favorite) {
    return {.sessionId = integerAt(favorite.extension, sessionIdKey),
            .favoredAt = integerAt(favorite.extension, favoredAtKey)};
}

MessageResultDO FavoriteOrigin::mark(MessageResultDO answer, qint64 sessionId, qint64 nowMs) {
    if (!answer.extension.is_object())
        answer.extension = nlohmann::ordered_json::object();
    answer.extension[sessionIdKey] = sessionId;
    answer.extension[favoredAtKey] = nowMs;
    return answer;
}

qint64 FavoriteOrigin::sortStamp(const MessageResultDO& favorite) {
    if (const auto at = of(favorite).favoredAt)
        return *at;
    // `created` is checked first because createdDateTime() answers with now when it is absent,
    // which would sort an undated favourite as the newest; it gets 0 instead.
    return favorite.detail && favorite.detail->created
               ? favorite.detail->createdDateTime().toMSecsSinceEpoch()
               : 0;
}
