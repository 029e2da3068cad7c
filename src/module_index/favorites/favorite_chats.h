#pragma once

#include <QHash>
#include <QSet>
#include <QString>

// Finding favourite answers' chats among the stored chats.

// For each of `messageIds` held by a stored chat, that chat's id: for favourites kept before they
// knew their chat. Every stored list is read once, whatever the number of ids.
QHash<QString, qint64> chatsHolding(const QSet<QString>& messageIds);
// Whether the stored messages of `sessionId` hold `messageId` (what the chat shows now counts:
// a list waiting to be written is written first).
bool chatHolds(qint64 sessionId, const QString& messageId);
