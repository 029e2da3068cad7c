/*
 * Puts the favourites box on top of the inherited layers and connects the chat model to this
 * store. init runs the lower layers first, then opens the box and installs the hooks through which
 * sessions get their ids and are saved. The favourite methods reach the box through favorites(),
 * which throws until init has opened it.
 */
#include "prefs.h"

#include "component_data/box/box.h"
#include "component_data/data_source/local/local_boxes.h"
#include "component_data/model/chat/session_store_hooks.h"
#include "framework/failure.h"
#include "framework/logger.h"

Prefs& Prefs::instance() {
    static Prefs* prefs = new Prefs; // lives for the whole process
    return *prefs;
}

QCoro::Task<> Prefs::init() {
    if (m_initStarted)
        co_return;
    // Set before the first suspension, so a second call made while the first still waits does not
    // open everything again. Such a call returns early; m_initialised tells when the boxes and
    // hooks are ready.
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
    // Answers without an id share one key, so saving a second one replaces the first.
    BoxWrite write =
        favorites().put(BoxKey(message.id.value_or(QStringLiteral("__self__"))), message.toJson());
    co_await accepted(std::move(write));
}

QList<MessageResultDO> Prefs::getFavoriteList() const {
    QList<MessageResultDO> list;
    const Box& box = favorites();
    for (const BoxKey& key : box.keys()) {
        const BoxValue* value = box.find(key);
        if (!value || value->is_null())
            continue;
        try {
            list.append(MessageResultDO::fromJson(*value));
        } catch (const FormatFailure& failure) {
            // One damaged favourite must not hide the others; it stays in the box for rescue.
            L::w(QStringLiteral("跳过无法读取的收藏 %1: %2")
                     .arg(key.toDisplayString(), failure.text()));
        }
    }
    return list;
}

// Does not parse the value, so a damaged favourite that getFavoriteList skips still counts as one
// here.
bool Prefs::isFavorite(const QString& messageId) const {
    const BoxValue* value = favorites().find(BoxKey(messageId));
    return value && !value->is_null();
}

QCoro::Task<> Prefs::removeFavorite(QString messageId) {
    co_await accepted(favorites().remove(BoxKey(messageId)));
}

QMetaObject::Connection Prefs::watchFavorites(QObject* context,
                                              std::function<void(const QString&)> onChange) {
    return favorites().watch(context, [onChange = std::move(onChange)](const BoxEvent& event) {
        // The listener gets the id alone, not whether the favourite was added or removed; keys
        // that are not text are passed over.
        if (event.key.isText())
            onChange(QString::fromStdString(event.key.text()));
    });
}
