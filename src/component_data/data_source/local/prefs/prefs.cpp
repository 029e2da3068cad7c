#include "prefs.h"

#include "component_data/box/box.h"
#include "component_data/data_source/local/local_boxes.h"
#include "component_data/model/chat/session_store_hooks.h"

Prefs& Prefs::instance() {
    static Prefs* prefs = new Prefs; // lives for the whole process
    return *prefs;
}

QCoro::Task<> Prefs::init() {
    if (m_initStarted)
        co_return;
    m_initStarted = true;
    co_await PrefsUser::init();
    m_favorites = &LocalBoxes::store().open(QStringLiteral("message.favorite"));
    // New sessions take their ids from this store, and assistants' sessions are written to it.
    setSessionStoreHooks({
        .genId = [] { return Prefs::instance().genId(); },
        .editSession = [](SessionDO& session) { Prefs::instance().storeEdited(session); },
    });
    m_initialised = true;
}

QCoro::Task<> Prefs::saveFavorite(MessageResultDO message) {
    BoxWrite write =
        favorites().put(BoxKey(message.id.value_or(QStringLiteral("__self__"))), message.toJson());
    co_await accepted(std::move(write));
}
