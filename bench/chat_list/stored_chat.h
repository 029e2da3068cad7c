#pragma once

#include <QVariantMap>

// Stores a conversation of `pairs` finished question and answer pairs the way a chat keeps its
// messages, and returns the session record that opens it. The answers are Markdown of varied
// length: one-liners, lists, code blocks, tables and now and then a long multi-section answer.
QVariantMap storeConversation(qint64 sessionId, int pairs);

// Removes what storeConversation stored.
void removeConversation(qint64 sessionId);
