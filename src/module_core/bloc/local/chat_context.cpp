/*
 * Picks the earlier messages that go with a question. A quote decides alone; otherwise a walk from
 * the newest message collects until the count or the age limit stops it. Both entry points share
 * those limits, since the unquoted case runs chatContextAsOf with the present time.
 */
#include "chat_context.h"

#include "component_data/model/chat/question_of.h"
#include "component_data/model/clock.h"
#include "component_data/model/time_stamp.h"

#include <algorithm>
#include <cstdlib>

QList<MessageResultDO> chatContext(const QList<MessageResultDO>& newestFirst,
                                   const std::optional<MessageResultDO>& quoted) {
    QList<MessageResultDO> context;
    if (quoted) {
        if (auto question = questionOf(newestFirst, *quoted))
            context.append(std::move(*question));
        context.append(*quoted);
        return context;
    }
    return chatContextAsOf(newestFirst, Clock::now());
}

QList<MessageResultDO> chatContextAsOf(const QList<MessageResultDO>& newestFirst,
                                       const QDateTime& asked) {
    QList<MessageResultDO> context;
    for (const MessageResultDO& message : newestFirst) {
        // The division drops the seconds: an age of 60 min 59 s gives 60 and stays, 61 min gives
        // 61 and ends the walk.
        const QDateTime created =
            dateTimeOfStamp(message.detail ? message.detail->created : std::nullopt);
        // Whole minutes, as for a question asked now.
        if (context.size() == maxContextMessages || std::llabs(created.msecsTo(asked)) / 60000 > 60)
            break;
        context.append(message);
    }
    std::reverse(context.begin(), context.end());
    return context;
}
