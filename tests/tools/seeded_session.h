#pragma once

#include "framework/json_variant.h"

#include <QString>

// Writes what the program keeps of a chat session into the local store under `dataDir`, as the
// chat would have left it: the session with its assistant's prompt, and its messages.
void seedSession(const QString& dataDir, qint64 sessionId, const QString& systemPrompt,
                 const Json& messagesNewestFirst);
