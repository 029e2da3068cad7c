/*
 * Chooses which earlier messages accompany a new question: a quoted exchange alone, or else an
 * unbroken run of recent ones.
 */
#include "chat_context.h"

#include "component_data/model/chat/question_of.h"

#include <algorithm>

QList<MessageResultDO> chatContext(const QList<MessageResultDO>& newestFirst,
                                   const std::optional<MessageResultDO>& quoted) {
    QList<MessageResultDO> context;
    if (quoted) {
        if (auto question = questionOf(newestFirst, *quoted))
            context.append(std::move(*question));
        context.append(*quoted);
        return context;
    }
    for (const MessageResultDO& message : newestFirst) {
        // Stops instead of skipping, so the context has no gaps; a 21st message is not added.
        if (context.size() == maxContextMessages || !message.inLastHour())
            break;
        context.append(message);
    }
    std::reverse(context.begin(), context.end());
    return context;
}
