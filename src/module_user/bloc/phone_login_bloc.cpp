/*
 * Logs in with this page's number and a code handed in by the caller. login() spawns
 * performLogin(), which checks the input, requests a token and finishes through completeLogin(),
 * then emits loggedIn if the page still exists.
 */
#include "phone_login_bloc.h"

#include "component_data/data_source/remote/api.h"
#include "login_steps.h"
#include "module_core/account/biz.h"
#include "module_core/account/user_bloc.h"
#include "user_actions.h"

#include <QPointer>

PhoneLoginBLoC::PhoneLoginBLoC(std::optional<QString> venderUserId, QObject* parent)
    : QObject(parent)
    , m_venderUserId(std::move(venderUserId)) {}

// The code is a copy, as the reference given to login() need not outlive that call.
QCoro::Task<bool> PhoneLoginBLoC::performLogin(QString code) {
    const QString phone = m_phone.text();
    Biz::checkLogin(UserBLoC::instance()->protocolAgreed().value(), phone, code);
    const TokenDO token = co_await Api::instance().postAuthLogin(code, phone);
    co_return co_await completeLogin(token);
}

void PhoneLoginBLoC::login(const QString& code) {
    QPointer<PhoneLoginBLoC> self = this;
    spawn(userAction<bool>(performLogin(code), [self](const bool& known) {
        if (self)
            emit self->loggedIn(known);
    }));
}
