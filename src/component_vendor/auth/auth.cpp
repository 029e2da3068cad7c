/*
 * Hands out Sign in with Apple credentials through one process-wide object and turns each
 * AppleAuthError into an AppleAuthFailure with text to show. A service has to be installed before
 * authApple runs, or the call ends as unsupported.
 */
#include "auth.h"

#include "component_data/data_source/local/flags.h"

Auth& Auth::instance() {
    static Auth auth;
    return auth;
}

void Auth::installAppleSignIn(std::shared_ptr<AppleSignIn> service) {
    m_apple = std::move(service);
}

QString Auth::failureText(const AppleAuthError& error) {
    const QString own = error.message.value_or(QString());
    if (!error.reason)
        return own.isEmpty() ? QStringLiteral("Apple登录失败") : own;
    switch (*error.reason) {
    case AppleAuthReason::canceled:
        return QStringLiteral("取消授权");
    case AppleAuthReason::failed:
        return QStringLiteral("授权失败");
    case AppleAuthReason::invalidResponse:
        return QStringLiteral("错误的响应");
    case AppleAuthReason::notHandled:
        return QStringLiteral("授权未被处理");
    // No fixed text for these reasons: the platform's own message is shown, which is an empty
    // string when it gave none.
    case AppleAuthReason::notInteractive:
    case AppleAuthReason::unknown:
    case AppleAuthReason::notSupported:
    case AppleAuthReason::credentialRequestFailed:
        break;
    }
    return own;
}

QCoro::Task<AppleCredential> Auth::authApple() {
    // The local shared_ptr keeps the service alive across the co_await, even if installAppleSignIn
    // replaces it meanwhile.
    const std::shared_ptr<AppleSignIn> apple = Flags::isApple() ? m_apple : nullptr;
    if (!apple) {
        throw AppleAuthFailure(failureText({AppleAuthReason::notSupported,
                                            QStringLiteral("此设备不支持通过 Apple 登录")}),
                               false);
    }
    try {
        co_return co_await apple->requestCredential();
    } catch (const AppleAuthError& error) {
        throw AppleAuthFailure(failureText(error), error.reason == AppleAuthReason::canceled);
    }
}
