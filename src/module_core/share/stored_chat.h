#pragma once

#include "chat_export.h"

// The chat kept under `sessionId`, oldest message first: what an open chat holds now (its last
// changes may still wait to be written), otherwise what the store keeps. Throws a TextFailure
// when there is no such session.
ExportedChat storedChat(qint64 sessionId);
