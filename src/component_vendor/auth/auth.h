#pragma once

#include "component_vendor/auth/apple_credential.h"
#include "framework/failure.h"

#include <QCoro/QCoroTask>
#include <memory>

// Why the platform's Sign in with Apple gave no credential.
enum class AppleAuthReason {
    canceled,               // the user cancelled
    failed,                 // the authorization failed
    invalidResponse,        // the answer could not be read
    notHandled,             // nobody handled the request
    notInteractive,         // the request needed an interaction it could not have
    unknown,                // an authorization code the platform does not know
    notSupported,           // no Sign in with Apple on this device
    credentialRequestFailed // asking for the credential failed
};

// A failure of the platform's Sign in with Apple, as the platform reports it.
struct AppleAuthError {
    std::optional<AppleAuthReason> reason; // none: any other Sign in with Apple error
    std::optional<QString> message;        // the platform's own message
};

// What authApple fails with: the text to show, and whether the user only cancelled.
class AppleAuthFailure : public TextFailure {
public:
    AppleAuthFailure(const QString& text, bool cancelled)
        : TextFailure(text)
        , cancelled(cancelled) {}
    bool cancelled;
};

// The platform's Sign in with Apple. Throws AppleAuthError when it gives no credential.
class AppleSignIn {
public:
    virtual ~AppleSignIn() = default;
    // Asks for a credential with the scopes e-mail and full name.
    virtual QCoro::Task<AppleCredential> requestCredential() = 0;
};

// The account services of the platform.
class Auth {
public:
    static Auth& instance();

    // A credential from Sign in with Apple, or an AppleAuthFailure with the text to show. Where the
    // platform has no Sign in with Apple (every non-Apple platform, or no service installed) it
    // fails as an unsupported device.
    QCoro::Task<AppleCredential> authApple();

    // The platform layer installs its service at start-up (tests install a fake); nullptr
    // removes it.
    void installAppleSignIn(std::shared_ptr<AppleSignIn> service);

    // The text shown for a platform failure.
    static QString failureText(const AppleAuthError& error);

private:
    std::shared_ptr<AppleSignIn> m_apple;
};
