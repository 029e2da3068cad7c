#pragma once

#include <QCoro/QCoroTask>

// Deletes the stored conversations: every session and every stored message list; chats still
// open are emptied first so they write nothing back. The other persisted values (agreement,
// voice, code language, profile) and the login stay.
QCoro::Task<> clearChatHistory();
