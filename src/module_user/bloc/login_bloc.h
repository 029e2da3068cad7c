#pragma once

#include "captcha_bloc_mixin.h"
#include "component_data/model/endpoint/token_do.h"
#include "component_vendor/auth/apple_credential.h"

// The login of both forms of the login route: by phone number and code, or by Apple.
class LoginBLoC : public CaptchaBLoCMixin {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its route")
    Q_PROPERTY(bool appleSignIn READ appleSignIn CONSTANT)

public:
    static constexpr const char* label = "登录 BLoC";

    explicit LoginBLoC(QObject* parent = nullptr);

    // Needs the accepted agreement, a phone number and a code; gives whether the account was
    // already known (false: the login registered it).
    QCoro::Task<bool> performLogin();
    // No agreement needed; the name is sent only when Apple gave one.
    QCoro::Task<TokenDO> performAuthApple(AppleCredential credential);

    // Whether the Apple button shows (Apple platforms).
    static bool appleSignIn();

    // For views: each runs under the loading overlay and emits `loggedIn` on success; failures
    // go to the error handler.
    Q_INVOKABLE void login();
    Q_INVOKABLE void signInWithApple();

signals:
    void loggedIn(bool knownUser);
};
