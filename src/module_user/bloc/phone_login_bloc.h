#pragma once

#include "component_data/model/endpoint/text_edit_controller.h"

#include <QCoro/QCoroTask>
#include <QtQml/qqmlregistration.h>
#include <optional>

// The phone page of the phone login: the number, and the login with the code its code page
// gave back.
class PhoneLoginBLoC : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its route")
    Q_PROPERTY(TextEditController* phoneController READ phoneController CONSTANT)

public:
    static constexpr const char* label = "手机号登录 BLoC";

    explicit PhoneLoginBLoC(std::optional<QString> venderUserId = std::nullopt,
                            QObject* parent = nullptr);

    // As the login route's login, with this page's number; gives whether the account was known.
    QCoro::Task<bool> performLogin(QString code);

    TextEditController* phoneController() { return &m_phone; }
    const std::optional<QString>& venderUserId() const { return m_venderUserId; }

    // Under the loading overlay; `loggedIn` on success, failures to the error handler.
    Q_INVOKABLE void login(const QString& code);

signals:
    void loggedIn(bool knownUser);

private:
    TextEditController m_phone;
    std::optional<QString> m_venderUserId;
};
