#include "user_routes.h"

#include "bloc/about_bloc.h"
#include "bloc/captcha_bloc.h"
#include "bloc/edit_phone_number_bloc.h"
#include "bloc/feedback_bloc.h"
#include "bloc/invite_code_bloc.h"
#include "bloc/login_bloc.h"
#include "bloc/phone_login_bloc.h"
#include "bloc/poster_bloc.h"
#include "bloc/settings_bloc.h"
#include "bloc/share_bloc.h"
#include "bloc/web_bloc.h"
#include "module_core/router/route_table.h"

namespace {

std::optional<QString> optionalText(const QVariant& value) {
    return value.isValid() && !value.isNull() ? std::optional<QString>(value.toString())
                                              : std::nullopt;
}

// The settings page, the phone-number page, the feedback page and the about page, which asks
// the service for its text as soon as it shows.
void installSettingsRoutes() {
    setRouteSteps(QStringLiteral("/user/settings"),
                  {.createHolder = [](const QVariantMap&) { return new SettingsBLoC(); }});
    setRouteSteps(QStringLiteral("/user/edit_phone_number"),
                  {.createHolder = [](const QVariantMap&) { return new EditPhoneNumberBLoC(); }});
    setRouteSteps(QStringLiteral("/user/feedback"),
                  {.createHolder = [](const QVariantMap&) { return new FeedbackBLoC(); }});
    setRouteSteps(QStringLiteral("/user/about"),
                  {.createHolder = [](const QVariantMap&) { return new AboutBLoC(); },
                   .firstBuild = [](QObject* holder,
                                    QObject*) { qobject_cast<AboutBLoC*>(holder)->fetch(); }});
}

// The share centre fetches fresh figures each time it opens; the invitation-code page takes a code
// from the clipboard as soon as it shows.
void installShareRoutes() {
    setRouteSteps(QStringLiteral("/user/share"),
                  {.createHolder = [](const QVariantMap&) { return new ShareBLoC(); },
                   .firstBuild = [](QObject* holder,
                                    QObject*) { qobject_cast<ShareBLoC*>(holder)->refresh(); }});
    setRouteSteps(QStringLiteral("/user/poster"),
                  {.createHolder = [](const QVariantMap&) { return new PosterBLoC(); }});
    setRouteSteps(
        QStringLiteral("/user/invite_code"),
        {.createHolder = [](const QVariantMap&) { return new InviteCodeBLoC(); },
         .firstBuild = [](QObject* holder,
                          QObject*) { qobject_cast<InviteCodeBLoC*>(holder)->fillInviteCode(); }});
}

} // namespace

void installUserRoutes() {
    installSettingsRoutes();
    installShareRoutes();
    setRouteSteps(QStringLiteral("/user/login"),
                  {.createHolder = [](const QVariantMap&) { return new LoginBLoC(); }});
    setRouteSteps(QStringLiteral("/user/phone_login"),
                  {.createHolder = [](const QVariantMap& arguments) {
                      return new PhoneLoginBLoC(
                          optionalText(arguments.value(QStringLiteral("venderUserId"))));
                  }});
    // The code page asks for a code as soon as it shows; a failure goes to the error handler.
    setRouteSteps(QStringLiteral("/user/captcha"),
                  {.createHolder =
                       [](const QVariantMap& arguments) {
                           return new CaptchaBLoC(
                               arguments.value(QStringLiteral("phone")).toString());
                       },
                   .firstBuild =
                       [](QObject* holder, QObject*) {
                           qobject_cast<CaptchaBLoC*>(holder)->fetchCaptchaQuietly();
                       }});
    setRouteSteps(QStringLiteral("/core/web"), {.createHolder = [](const QVariantMap& arguments) {
                      return new WebBLoC(arguments.value(QStringLiteral("title")).toString(),
                                         arguments.value(QStringLiteral("url")).toUrl());
                  }});
}
