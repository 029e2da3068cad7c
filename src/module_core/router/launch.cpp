/*
 * Opens the login, captcha and web routes on the global Navigator, supplying the route paths and
 * argument names so that callers need neither. Where a route has a precondition, a check that
 * throws runs first through passes(), which turns the exception into false; the navigator is then
 * not called. Both legal pages go through webScreen().
 */
#include "launch.h"

#include "component_constant/resource/app_settings.h"
#include "framework/error_handler.h"
#include "framework/failure.h"
#include "module_core/account/user_bloc.h"
#include "module_core/router/navigator.h"

#include <QJSEngine>
#include <functional>

namespace {

// Runs `check`; a failure goes to the error handler and the route stays closed.
bool passes(const std::function<void()>& check) {
    // Catches everything, since an exception must not travel out through a call made by QML.
    try {
        check();
        return true;
    } catch (...) {
        handleError(std::current_exception());
        return false;
    }
}

} // namespace

Launch* Launch::instance() {
    static Launch* launch = new Launch(); // lives for the whole run
    return launch;
}

Launch* Launch::create(QQmlEngine*, QJSEngine*) {
    // Keeps the QML engine from deleting the object that C++ callers share.
    QJSEngine::setObjectOwnership(instance(), QJSEngine::CppOwnership);
    return instance();
}

void Launch::checkPhoneLogin() {
    // Compared with true, so an answer that is absent fails just as false does.
    if (UserBLoC::instance()->protocolAgreed().value() != true)
        throw TextFailure(QStringLiteral("请先阅读并同意用户协议"));
}

void Launch::checkCaptchaPhone(const QString& phone) {
    // The test is on length alone: 10 or 12 characters fail.
    if (phone.size() != 11)
        throw TextFailure(QStringLiteral("请输入有效的手机号!"));
}

QJSValue Launch::webScreen(const QString& title, const QString& url) {
    return Navigator::instance()->open(
        QStringLiteral("/core/web"),
        {{QStringLiteral("title"), title}, {QStringLiteral("url"), url}});
}

QString Launch::termsOfServiceUrl() {
    return AppSettings::termsOfServiceUrl();
}

QString Launch::privacyPolicyUrl() {
    return AppSettings::privacyPolicyUrl();
}

QJSValue Launch::termsOfService() {
    return webScreen(QStringLiteral("用户使用协议"), termsOfServiceUrl());
}

QJSValue Launch::privacyPolicy() {
    return webScreen(QStringLiteral("隐私政策"), privacyPolicyUrl());
}

QJSValue Launch::loginDest() {
    return Navigator::instance()->open(QStringLiteral("/user/login"));
}

QJSValue Launch::phoneLoginScreen() {
    // The empty value is undefined in QML: awaiting it goes on at once, but it is no Promise, so
    // then() cannot be called on it.
    if (!passes(&Launch::checkPhoneLogin))
        return {};
    // The invalid QVariant makes the argument present but without a value.
    return Navigator::instance()->open(QStringLiteral("/user/phone_login"),
                                       {{QStringLiteral("venderUserId"), QVariant()}});
}

QJSValue Launch::captchaScreen(const QString& phone) {
    // The lambda binds the number, as passes() takes a check without parameters.
    if (!passes([&phone] { checkCaptchaPhone(phone); }))
        return {};
    return Navigator::instance()->open(QStringLiteral("/user/captcha"),
                                       {{QStringLiteral("phone"), phone}});
}
