/*
 * Checks account input by throwing the message to show, and derives the login state from the
 * stored token.
 */
#include "biz.h"

#include "component_constant/l10n/localized_strings.h"
#include "component_data/data_source/local/prefs/prefs.h"
#include "framework/failure.h"

void Biz::checkLogin(std::optional<bool> agreed, const QString& phone, const QString& code) {
    // An unset optional also differs from true, so a missing answer is refused like a no.
    if (agreed != true)
        throw TextFailure(S::current().pls_agree_protocol());
    if (phone.isEmpty())
        throw TextFailure(S::current().pls_enter_account());
    if (code.isEmpty())
        throw TextFailure(S::current().pls_enter_captcha());
}

void Biz::checkFetchCaptcha(const std::optional<QString>& phone) {
    if (!phone || phone->isEmpty())
        throw TextFailure(QStringLiteral("请输入手机号"));
}

bool gLoggedIn() {
    try {
        // Presence alone decides; exceptions other than Failure still reach the caller.
        return Prefs::instance().getToken().has_value();
    } catch (const Failure&) {
        return false; // what the credential store held is no token
    }
}
