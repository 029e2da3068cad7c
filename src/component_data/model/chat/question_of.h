#pragma once

#include "message_result_do.h"

#include <QList>
#include <optional>

// The question that `answer` replies to in a message list ordered newest first: the answer's
// older neighbour when that is a question. Found pairs are remembered for the whole run (by the
// answer's id), so a quoted answer keeps its question even after the list has changed.
std::optional<MessageResultDO> questionOf(const QList<MessageResultDO>& list,
                                          const MessageResultDO& answer);
