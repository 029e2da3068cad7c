#pragma once

#include "message_result_do.h"

#include <optional>

// Where and when an answer was made a favourite, kept in the stored copy's `extension` (readers
// that do not know these keys see the answer as it was). Favourites stored before these marks
// carry neither.
struct FavoriteOrigin {
    std::optional<qint64> sessionId; // the chat the answer belongs to
    std::optional<qint64> favoredAt; // milliseconds since the epoch

    static FavoriteOrigin of(const MessageResultDO& favorite);
    // The copy of `answer` to store as a favourite of the chat `sessionId`, made now.
    static MessageResultDO mark(MessageResultDO answer, qint64 sessionId, qint64 nowMs);
    // The order of the favourites view: when it was made a favourite, else when it was written.
    static qint64 sortStamp(const MessageResultDO& favorite);
};
