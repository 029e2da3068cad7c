/*
 * Logs in by phone code or by Apple, and both ways end in completeLogin(). Each QML entry point
 * spawns a coroutine and emits loggedIn once the token is kept and the profile refresh has ended.
 * The signal is guarded by a QPointer, as the page can close during the waits.
 */
#include "login_bloc.h"

#include "component_data/data_source/local/flags.h"
#include "component_data/data_source/remote/api.h"
#include "component_vendor/auth/auth.h"
#include "login_steps.h"
#include "module_core/account/biz.h"
#include "module_core/account/user_bloc.h"
#include "user_actions.h"

#include <QPointer>

LoginBLoC::LoginBLoC(QObject* parent)
    : CaptchaBLoCMixin(parent) {}

QCoro::Task<bool> LoginBLoC::performLogin() {
    const QString phone = phoneController()->text();
    const QString code = codeController()->text();
    // A refusal thrown here stops the login before any request is made.
    Biz::checkLogin(UserBLoC::instance()->protocolAgreed().value(), phone, code);
    const TokenDO token = co_await Api::instance().postAuthLogin(code, phone);
    co_return co_await completeLogin(token);
}

// The credential is taken by value so that it lives in the coroutine frame across the waits.
QCoro::Task<TokenDO> LoginBLoC::performAuthApple(AppleCredential credential) {
    const TokenDO token =
        co_await Api::instance().postAuthAppleLogin(credential.name(), credential.userIdentifier);
    // The returned flag can be dropped, since the caller reads the same one from the token.
    co_await completeLogin(token);
    co_return token;
}

bool LoginBLoC::appleSignIn() {
    return Flags::isApple();
}

void LoginBLoC::login() {
    QPointer<LoginBLoC> self = this;
    spawn(userAction<bool>(performLogin(), [self](const bool& known) {
        if (self)
            emit self->loggedIn(known);
    }));
}

void LoginBLoC::signInWithApple() {
    // A failed authorization is shown like any failure, except the user's own cancelling; only
    // the service call runs under the overlay.
    spawn([](QPointer<LoginBLoC> self) -> QCoro::Task<> {
        // Lives in the outer coroutine, which waits for the inner one, so the reference passed to
        // it stays valid.
        std::optional<AppleCredential> credential;
        co_await runQuietAction([](std::optional<AppleCredential>& out) -> QCoro::Task<> {
            try {
                out = co_await Auth::instance().authApple();
            } catch (const AppleAuthFailure& failure) {
                // Cancelling ends quietly with the credential still empty; other failures go on to
                // runQuietAction.
                if (!failure.cancelled)
                    throw;
            }
        }(credential));
        // An empty credential means cancelled or failed. The page is checked too, because the next
        // call goes through it.
        if (!credential || !self)
            co_return;
        co_await userAction<TokenDO>(self->performAuthApple(*credential),
                                     [self](const TokenDO& token) {
                                         if (self)
                                             emit self->loggedIn(token.isLogin());
                                     });
    }(this));
}
