#pragma once

#include "component_data/model/chat/message_result_do.h"

#include <QDateTime>
#include <QList>
#include <optional>

// At most this many earlier messages go with a question.
inline constexpr int maxContextMessages = 20;

// The earlier messages sent along with a question, oldest first. Without a quote: the newest
// messages of `newestFirst` while they are at most an hour old, stopping at the first older one,
// at most maxContextMessages. With a quote: the quoted answer's question (when it has one),
// then the quoted answer, and nothing else.
QList<MessageResultDO> chatContext(const QList<MessageResultDO>& newestFirst,
                                   const std::optional<MessageResultDO>& quoted);

// The context a question asked at `asked` went with, without a quote: the newest messages of
// `newestFirst` (those older than the question) made at most an hour before it, stopping at the
// first older one, at most maxContextMessages, oldest first. Asking that question again sends
// the same context, however long ago it was.
QList<MessageResultDO> chatContextAsOf(const QList<MessageResultDO>& newestFirst,
                                       const QDateTime& asked);
