#include "router.h"

#include "framework/logger.h"
#include "module_core/account/biz.h"
#include "module_core/router/route_table.h"

#include <QJSEngine>

namespace {

const QString homePath = QStringLiteral("/app/home");

Route homeRoute(bool mobileFrame) {
    Route home;
    home.path = homePath;
    home.screen = QUrl(mobileFrame ? QStringLiteral("qrc:/qt/qml/Mirelo/App/HomeScreen.qml")
                                   : QStringLiteral("qrc:/qt/qml/Mirelo/App/HomeDest.qml"));
    return home;
}

std::optional<Route> dispatch(const RouteRequest& request, bool mobileFrame) {
    const QString path = request.path();
    if (path.startsWith(QLatin1String("/index")))
        return IndexRouter::instance().onGenerateRoute(request);
    if (path.startsWith(QLatin1String("/workspace")))
        return WorkspaceRouter::instance().onGenerateRoute(request);
    if (path.startsWith(QLatin1String("/lifestyle")))
        return LifestyleRouter::instance().onGenerateRoute(request);
    if (path.startsWith(QLatin1String("/user")))
        return UserRouter::instance().onGenerateRoute(request);
    if (path.startsWith(QLatin1String("/core")))
        return CoreRouter::instance().onGenerateRoute(request);
    if (path == homePath) {
        Route home = homeRoute(mobileFrame);
        home.arguments = request.mergedArguments();
        return home;
    }
    return std::nullopt;
}

} // namespace

bool Routes::needAuth(const QString& path) {
    return path == QLatin1String("/user/settings");
}

Router* Router::instance() {
    static Router* router = new Router(); // lives for the whole run
    return router;
}

Router* Router::create(QQmlEngine*, QJSEngine*) {
    QJSEngine::setObjectOwnership(instance(), QJSEngine::CppOwnership);
    return instance();
}

RouteRequest Router::redirect(const RouteRequest& request, bool mobileFrame) {
    if (request.path() == QLatin1String("/"))
        return {homePath, request.arguments};
    if (mobileFrame && Routes::needAuth(request.path()) && !gLoggedIn())
        return {QStringLiteral("/user/login"), request.arguments};
    return request;
}

Route Router::generate(const RouteRequest& request, bool mobileFrame) {
    const RouteRequest redirected = redirect(request, mobileFrame);
    L::d(QStringLiteral("重定向前: %1, 重定向后: %2").arg(request.name, redirected.name));
    if (std::optional<Route> route = dispatch(redirected, mobileFrame))
        return *route;
    L::w(QStringLiteral("未找到目标路由 %1, 即将跳转到首页").arg(redirected.path()));
    return homeRoute(mobileFrame);
}

QVariantMap Router::route(const QString& name, const QVariantMap& arguments,
                          bool mobileFrame) const {
    const Route route = generate({name, arguments}, mobileFrame);
    return {
        {QStringLiteral("path"), route.path},
        {QStringLiteral("screen"), route.screen},
        {QStringLiteral("presentation"), route.presentation == Presentation::dialog
                                             ? QStringLiteral("dialog")
                                             : QStringLiteral("page")},
        {QStringLiteral("bubbles"), route.bubbles},
        {QStringLiteral("innerNavigator"), route.innerNavigator},
        {QStringLiteral("transparentBackdrop"), route.transparentBackdrop},
        {QStringLiteral("properties"), route.properties},
    };
}

bool Router::hasScreen(const QUrl& screen) const {
    return screenExists(screen);
}
