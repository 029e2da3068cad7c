/*
 * Requests login codes for the number in the phone field and counts the requests that succeed.
 * Both fetch methods spawn the same coroutine and differ only in the overlay.
 */
#include "captcha_bloc_mixin.h"

#include "component_data/data_source/remote/api.h"
#include "framework/actions.h"
#include "module_core/account/biz.h"
#include "module_core/account/user_bloc.h"
#include "user_actions.h"

#include <QPointer>

CaptchaBLoCMixin::CaptchaBLoCMixin(QObject* parent)
    : QObject(parent)
    , m_fetchCount(QStringLiteral("获取验证码次数"), 0) {
    // The value and the profile inside it can each be absent; both are tested before the number is
    // read.
    if (const auto& profile = UserBLoC::instance()->user().value(); profile && *profile)
        m_phone.setText((*profile)->mobile.value_or(QString()));
}

QCoro::Task<> CaptchaBLoCMixin::performFetchCaptcha() {
    const QString phone = m_phone.text();
    // Comes before the request, so a number refused by an exception sends nothing.
    Biz::checkFetchCaptcha(phone);
    QPointer<CaptchaBLoCMixin> alive = this;
    co_await Api::instance().postAuthSendLoginCode(phone); // the reply's code stays unread
    // A failed request throws past this line, so the count rises only on success, from 0 to 1 the
    // first time.
    if (alive)
        m_fetchCount.add(m_fetchCount.value().value_or(0) + 1);
}

void CaptchaBLoCMixin::fetchCaptcha() {
    spawn(userAction(performFetchCaptcha()));
}

void CaptchaBLoCMixin::fetchCaptchaQuietly() {
    spawn(userAction(performFetchCaptcha(), false));
}
