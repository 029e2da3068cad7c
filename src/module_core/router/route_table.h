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
