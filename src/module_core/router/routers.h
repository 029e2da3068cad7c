#pragma once

#include "module_core/router/route_request.h"

#include <QUrl>
#include <optional>

// How a route's screen is presented.
enum class Presentation { page, dialog };

// What a route shows: the screen's QML file, how, and the properties handed to it.
struct Route {
    QString path;
    QVariantMap arguments;
    QUrl screen;
    Presentation presentation = Presentation::page;
    bool bubbles = false;        // dialogs: floating bubbles behind the content
    bool innerNavigator = false; // dialogs: their own page stack for follow-up routes
    bool transparentBackdrop = false;
    QString backgroundImage;       // drawn behind the screen, fitted to the width, at the top
    bool backBlocked = false;      // back keys and back buttons leave the route open
    bool fullScreenDialog = false; // pages: slide up instead of in from the side
    bool form = false;             // pages: wrapped in a form that validates its fields together
    bool missing = false;          // no router knew the name: this is the home route instead
    QVariantMap properties;
};

// One area of the route table. Each matches the request's path exactly.
class AreaRouter {
public:
    virtual ~AreaRouter() = default;
    virtual std::optional<Route> onGenerateRoute(const RouteRequest& request) const = 0;
};

class CoreRouter : public AreaRouter {
public:
    static const CoreRouter& instance();
    std::optional<Route> onGenerateRoute(const RouteRequest& request) const override;
};

class UserRouter : public AreaRouter {
public:
    static const UserRouter& instance();
    std::optional<Route> onGenerateRoute(const RouteRequest& request) const override;
};

class WorkspaceRouter : public AreaRouter {
public:
    static const WorkspaceRouter& instance();
    std::optional<Route> onGenerateRoute(const RouteRequest& request) const override;
};

// The index and lifestyle areas have no routes of their own: their names land on home.
class IndexRouter : public AreaRouter {
public:
    static const IndexRouter& instance();
    std::optional<Route> onGenerateRoute(const RouteRequest&) const override { return {}; }
};

class LifestyleRouter : public AreaRouter {
public:
    static const LifestyleRouter& instance();
    std::optional<Route> onGenerateRoute(const RouteRequest&) const override { return {}; }
};
