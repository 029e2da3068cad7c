#pragma once

#include "module_core/account/gender.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QtQml/qqmlregistration.h>

// The settings of both forms. It holds nothing of its own: the profile and the voice are the
// user state's.
class SettingsBLoC : public QObject {
    Q_OBJECT
    QML_ELEMENT

public:
    static constexpr const char* label = "设置中心 BLoC";

    explicit SettingsBLoC(QObject* parent = nullptr);

    // Uploads the picture at `file` as the avatar; the refreshed profile, then the reply.
    QCoro::Task<> performEditAvatar(QString file);
    // Applies the voice to the speech output, then keeps it (also when it is the current one).
    QCoro::Task<> performEditVoiceType(Gender gender);
    // Deletes the stored conversations; the login and the other settings stay.
    QCoro::Task<> performClearHistory();

    // For views. The avatar runs under the loading overlay; the other two without. Failures go
    // to the error handler.
    Q_INVOKABLE void editAvatar(const QString& file);
    // `position`: 0 male, 1 female; anything else changes nothing.
    Q_INVOKABLE void editVoiceType(int position);
    Q_INVOKABLE void clearHistory();
};
