/*
 * Turns a route name and its arguments into the map a frame builds its page from. A request is
 * redirected first, then handed to a module's router by the start of its path, and falls back to
 * home when that gives nothing. For routes with steps, route() also records a live entry under a
 * fresh id; the frame hands that id back to routeBuilt() and then routeRemoved(), which ends the
 * holder.
 */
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

// The first matching prefix decides: if that module's router returns nothing, no other is tried
// and generate() falls back to home. Home itself needs the exact path.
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
    // For example, "/user/settings" without a login becomes "/user/login" in the phone frame, but
    // passes unchanged in the other.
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
    // This home carries none of the request's arguments; `missing` tells it from a home that was
    // asked for.
    Route home = homeRoute(mobileFrame);
    home.missing = true;
    return home;
}

QVariantMap Router::route(const QString& name, const QVariantMap& arguments, bool mobileFrame) {
    Route route = generate({name, arguments}, mobileFrame);
    const int id = ++m_lastRouteId;
    // Looked up by the path of the generated route, not the name asked for, so after a redirect or
    // fallback the steps fit the page really shown.
    if (const RouteSteps* steps = routeSteps(route.path)) {
        QObject* holder = steps->createHolder ? steps->createHolder(route.arguments) : nullptr;
        if (holder) {
            // The holder is handed to QML but deleted in routeRemoved(), so the script engine must
            // not collect it.
            QJSEngine::setObjectOwnership(holder, QJSEngine::CppOwnership);
            // The holder took the arguments; its screen declares nothing else to receive them.
            route.properties = {{QStringLiteral("bloc"), QVariant::fromValue(holder)}};
        }
        // Recorded even without a holder, so firstBuild still runs, with null. The steps are
        // copied: changing them later with setRouteSteps() leaves live routes as they are.
        m_liveRoutes.insert(id, {holder, *steps, false});
    }
    return {
        {QStringLiteral("id"), id},
        {QStringLiteral("path"), route.path},
        {QStringLiteral("screen"), route.screen},
        {QStringLiteral("presentation"), route.presentation == Presentation::dialog
                                             ? QStringLiteral("dialog")
                                             : QStringLiteral("page")},
        {QStringLiteral("bubbles"), route.bubbles},
        {QStringLiteral("innerNavigator"), route.innerNavigator},
        {QStringLiteral("transparentBackdrop"), route.transparentBackdrop},
        {QStringLiteral("backgroundImage"), route.backgroundImage},
        {QStringLiteral("backBlocked"), route.backBlocked},
        {QStringLiteral("fullScreenDialog"), route.fullScreenDialog},
        {QStringLiteral("form"), route.form},
        {QStringLiteral("missing"), route.missing},
        {QStringLiteral("properties"), route.properties},
    };
}

void Router::routeBuilt(int id, QObject* screen) {
    const auto live = m_liveRoutes.find(id);
    if (live == m_liveRoutes.end() || live->built)
        return;
    // Set before the call, so a repeated report from within firstBuild does nothing.
    live->built = true;
    if (live->steps.firstBuild)
        live->steps.firstBuild(live->holder, screen);
}

void Router::routeRemoved(int id) {
    // An id that is unknown or already removed yields an empty entry, and nothing below runs. The
    // same goes for a holder deleted elsewhere, as its QPointer is then null.
    const LiveRoute live = m_liveRoutes.take(id);
    if (live.steps.dispose && live.holder)
        live.steps.dispose(live.holder);
    if (live.holder)
        live.holder->deleteLater(); // the screen may still read it while it goes
}

int Router::liveRouteCount() const {
    return int(m_liveRoutes.size());
}

bool Router::hasScreen(const QUrl& screen) const {
    return screenExists(screen);
}
