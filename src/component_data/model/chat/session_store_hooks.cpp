/*
 * Keeps one process-wide set of store callbacks. Setting replaces the whole set, and reading
 * throws unless both callbacks are filled, so callers may invoke either one unchecked.
 */
#include "session_store_hooks.h"

#include "framework/failure.h"

namespace {
SessionStoreHooks& installed() {
    static SessionStoreHooks hooks;
    return hooks;
}
} // namespace

void setSessionStoreHooks(SessionStoreHooks hooks) {
    installed() = std::move(hooks);
}

const SessionStoreHooks& sessionStoreHooks() {
    const SessionStoreHooks& hooks = installed();
    if (!hooks.genId || !hooks.editSession)
        throw Failure(QStringLiteral("the local store is not open: sessions cannot be made yet"));
    return hooks;
}
