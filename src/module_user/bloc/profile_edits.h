#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

// The changes a profile header makes: the avatar and the nickname. Each refreshes the profile
// only after the service accepted the change, and shows the service's reply.
class ProfileEdits : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static ProfileEdits* instance();
    static ProfileEdits* create(QQmlEngine*, QJSEngine*);

    // Uploads the picture at `file`, waits for the refreshed profile, then shows the reply.
    static QCoro::Task<> performEditAvatar(QString file);
    // Sends the nickname as given (the requester trims it), shows the reply, then refreshes.
    static QCoro::Task<> performEditNickname(QString nickname);

    // For views: under the loading overlay, failures to the error handler.
    Q_INVOKABLE void editAvatar(const QString& file);
    // `nicknameEdited` follows a success.
    Q_INVOKABLE void editNickname(const QString& nickname);

signals:
    void nicknameEdited();

private:
    ProfileEdits() = default;
};
