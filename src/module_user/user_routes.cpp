#include "user_routes.h"

#include "bloc/captcha_bloc.h"
#include "bloc/invite_code_bloc.h"
#include "bloc/login_bloc.h"
#include "bloc/phone_login_bloc.h"
#include "bloc/poster_bloc.h"
#include "bloc/share_bloc.h"
#include "bloc/web_bloc.h"
#include "module_core/router/route_table.h"

namespace {

std::optional<QString> optionalText(const QVariant& value) {
    return value.isValid() && !value.isNull() ? std::optional<QString>(value.toString())
                                              : std::nullopt;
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
