/*
 * Resolves a route entry and a request into a Route that is ready to show. Function-local statics
 * hold what can be swapped at run time: the existence test, and the initialisers and steps by
 * path. routeFor() picks the phone or the other variant, stops when its screen is missing, and
 * computes the screen's properties last. A new initialiser therefore affects later calls, not
 * routes already made.
 */
#include "route_table.h"

#include "component_data/data_source/local/flags.h"

#include <QFile>
#include <QHash>

namespace {

// Returned by reference so that the test setter can replace it; being built on first use, it is
// ready however early it is called.
std::function<bool(const QUrl&)>& existenceCheck() {
    static std::function<bool(const QUrl&)> exists = [](const QUrl& screen) {
        // QFile wants the colon form of a resource: "qrc:/qt/qml/A.qml" has the path
        // "/qt/qml/A.qml" and is looked up as ":/qt/qml/A.qml".
        return QFile::exists(u':' + screen.path());
    };
    return exists;
}

QHash<QString, std::function<QVariantMap(const QVariantMap&)>>& initialisers() {
    static QHash<QString, std::function<QVariantMap(const QVariantMap&)>> registered;
    return registered;
}

QHash<QString, RouteSteps>& installedSteps() {
    static QHash<QString, RouteSteps> steps;
    return steps;
}

QUrl screenUrl(const QString& file) {
    return QUrl(QStringLiteral("qrc:/qt/qml/") + file);
}

} // namespace

bool screenExists(const QUrl& screen) {
    return existenceCheck()(screen);
}

void setScreenExistsForTest(std::function<bool(const QUrl&)> exists) {
    existenceCheck() = std::move(exists);
}

void setRouteInitialiser(const QString& path,
                         std::function<QVariantMap(const QVariantMap& arguments)> initialise) {
    // An empty function takes the registration back, so the entry's own initialiser applies again.
    if (initialise)
        initialisers().insert(path, std::move(initialise));
    else
        initialisers().remove(path);
}

void setRouteSteps(const QString& path, RouteSteps steps) {
    // A set with no step at all removes the registration. A stored set thus has at least one step,
    // but the others may be empty and need a test before a call.
    if (steps.createHolder || steps.firstBuild || steps.dispose)
        installedSteps().insert(path, std::move(steps));
    else
        installedSteps().remove(path);
}

// The pointer leads into the hash, so use it before the next setRouteSteps(), which may move or
// remove the element.
const RouteSteps* routeSteps(const QString& path) {
    const auto found = installedSteps().constFind(path);
    return found == installedSteps().constEnd() ? nullptr : &*found;
}

std::optional<Route> routeFor(const RouteEntry& entry, const RouteRequest& request) {
    const bool phone = Flags::isMobile();
    Route route;
    route.path = request.path();
    route.arguments = request.mergedArguments();
    route.screen = screenUrl(phone ? entry.mobileScreen : entry.otherScreen);
    // Leaves before an initialiser runs, so a missing screen causes none of its effects.
    if (!screenExists(route.screen))
        return std::nullopt;
    route.presentation = phone ? entry.mobilePresentation : entry.otherPresentation;
    route.bubbles = entry.bubbles;
    // Depends on the presentation chosen above: an entry that is a dialog on desktops but not on
    // phones gets no inner navigator on phones.
    route.innerNavigator = entry.innerNavigator && route.presentation == Presentation::dialog;
    route.transparentBackdrop = entry.transparentBackdrop;
    if (!entry.backgroundImage.isEmpty())
        route.backgroundImage = QStringLiteral("qrc:/") + entry.backgroundImage;
    route.backBlocked = entry.backBlocked;
    route.fullScreenDialog = entry.fullScreenDialog;
    route.form = entry.form;
    // The order of precedence is the registered initialiser, the entry's own, then the merged
    // arguments unchanged. The lookup uses the entry's path, not the request's.
    if (const auto registered = initialisers().find(entry.path); registered != initialisers().end())
        route.properties = (*registered)(route.arguments);
    else if (entry.initialise)
        route.properties = entry.initialise(route.arguments);
    else
        route.properties = route.arguments;
    return route;
}
