#pragma once

#include "module_core/router/routers.h"

#include <functional>

// One row of the route table: the screen on a phone and elsewhere, and the initialisation that
// turns the route's arguments into the screen's properties.
struct RouteEntry {
    QString path{};
    QString mobileScreen{}; // QML file under qrc:/qt/qml
    QString otherScreen{};
    Presentation mobilePresentation = Presentation::page;
    Presentation otherPresentation = Presentation::page;
    bool bubbles = false;
    bool innerNavigator = false;
    bool transparentBackdrop = false;
    QString backgroundImage{}; // a file under qrc:/assets
    bool backBlocked = false;
    bool fullScreenDialog = false;
    bool form = false;
    std::function<QVariantMap(const QVariantMap& arguments)> initialise{};
};

// The route of `entry` for `request`, or nothing when its screen is not part of the program.
std::optional<Route> routeFor(const RouteEntry& entry, const RouteRequest& request);

// Whether the program has the screen's QML file.
bool screenExists(const QUrl& screen);

// Test seam: which screens exist (the program's resources unless told otherwise).
void setScreenExistsForTest(std::function<bool(const QUrl&)> exists);

// Replaces the initialisation of `path` (tests); nullptr returns to the table's own. Without any,
// a route hands its arguments to the screen as they are.
void setRouteInitialiser(const QString& path,
                         std::function<QVariantMap(const QVariantMap& arguments)> initialise);

// The life of a route's state holder, for routes whose screens have one. `createHolder` makes it
// from the route's arguments (handing them over) when the route is created; the screen gets it
// as its `bloc` property. `firstBuild` runs once when the screen is first built, `dispose` when
// the route is removed, after which the holder is deleted.
struct RouteSteps {
    std::function<QObject*(const QVariantMap& arguments)> createHolder{};
    std::function<void(QObject* holder, QObject* screen)> firstBuild{};
    std::function<void(QObject* holder)> dispose{};
};

// Installs the steps of `path` (modules install those of their screens at start-up); empty
// steps remove them.
void setRouteSteps(const QString& path, RouteSteps steps);
const RouteSteps* routeSteps(const QString& path);
