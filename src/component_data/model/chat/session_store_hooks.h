#pragma once

#include <QtGlobal>
#include <functional>

struct SessionDO;

// Where sessions meet the local store, which sits above the records: new sessions take their
// ids from the store's counter, and an assistant's session is written to the store when it is
// made. The store installs both when it opens; until then using them fails.
struct SessionStoreHooks {
    // The next free session id.
    std::function<qint64()> genId;
    // Stamps the session's updateAt with now and writes it under its id.
    std::function<void(SessionDO&)> editSession;
};

void setSessionStoreHooks(SessionStoreHooks hooks);

// The installed hooks. Fails (Failure) when the store has not installed them.
const SessionStoreHooks& sessionStoreHooks();
