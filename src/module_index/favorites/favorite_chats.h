#pragma once

#include <QString>
#include <optional>

// Finding a favourite answer's chat among the stored chats.

// The chat whose stored messages hold the message `messageId`: for favourites kept before they
// knew their chat. None when no stored chat holds it.
std::optional<qint64> chatHolding(const QString& messageId);
// Whether the stored messages of `sessionId` hold `messageId` (what the chat shows now counts:
// a list waiting to be written is written first).
bool chatHolds(qint64 sessionId, const QString& messageId);
