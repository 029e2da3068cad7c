#pragma once

#include <QCoro/QCoroTask>

// Deletes the stored conversations: every session and every stored message list (with the
// exchanges in flight); chats still open are emptied and write nothing of what they had back. The
// other persisted values (agreement, voice, code language, profile) and the login stay.
QCoro::Task<> clearChatHistory();
