#pragma once

#include "component_data/data_source/local/prefs/prefs_user.h"
#include "component_data/model/chat/message_result_do.h"

#include <functional>

// The program's local store: sessions, the id counter, ignored upgrades, the login token and
// favourite answers, in four layers that each add one box. Use it only after init().
class Prefs : public PrefsUser {
public:
    static Prefs& instance();

    // Opens "common", "session", "user" and "message.favorite" in that order and loads the
    // token. Runs once; later calls return at once.
    QCoro::Task<> init() override;
    bool isInitialised() const { return m_initialised; }

    // Keeps the answer under its id ("__self__" when it has none).
    QCoro::Task<> saveFavorite(MessageResultDO message);
    // Every readable favourite, in key order; a damaged one is skipped with a warning.
    QList<MessageResultDO> getFavoriteList() const;
    bool isFavorite(const QString& messageId) const;
    QCoro::Task<> removeFavorite(QString messageId);
    // Calls `onChange` with the message id of every favourite added, replaced or removed, until
    // `context` ends.
    QMetaObject::Connection watchFavorites(QObject* context,
                                           std::function<void(const QString&)> onChange);

private:
    Prefs() = default;
    Box& favorites() const { return opened(m_favorites, "message.favorite"); }

    Box* m_favorites = nullptr;
    bool m_initialised = false;
    bool m_initStarted = false;
};
