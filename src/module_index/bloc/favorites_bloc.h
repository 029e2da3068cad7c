#pragma once

#include "favorite_list_model.h"
#include "framework/observable/listeners.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QTimer>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// The favourites view of both forms: the stored favourite answers, newest first, each with its
// chat's title; opening one opens its chat at that answer, removing one takes it out of the
// favourites (the star on the answer follows).
class FavoritesBLoC : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(FavoriteListModel* favorites READ favorites CONSTANT)

public:
    static constexpr const char* label = "收藏 BLoC";
    static inline const QString chatGone = QStringLiteral("这条收藏所在的对话已删除");
    static inline const QString answerGone = QStringLiteral("这条回答已不在对话中");
    // How much of an answer a row keeps; the view shows its first lines.
    static constexpr int excerptLength = 240;

    explicit FavoritesBLoC(QObject* parent = nullptr);

    // Reads the favourites, then follows the favourites and the sessions in the store.
    Q_INVOKABLE void init();
    Q_INVOKABLE void dispose();
    FavoriteListModel* favorites() const { return m_favorites; }

    // Opens the favourite at `row`: its chat is told to show the answer and its session comes
    // back as a map to open; `select` also makes it the index's selected session (the desktop
    // pane shows that one). A favourite whose chat is gone gives an empty map and says so.
    Q_INVOKABLE QVariantMap open(int row, bool select = false);
    Q_INVOKABLE void remove(int row);
    QCoro::Task<> performRemoveFavorite(QString key);

private:
    void reload();
    FavoriteListModel* m_favorites;
    Subscription m_sessionFeed;
    QMetaObject::Connection m_favoritesFeed;
    QTimer m_reload; // a burst of changes reads the store once
};
