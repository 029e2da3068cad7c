#pragma once

#include "module_core/router/route_table.h"
#include "module_core/router/routers.h"

#include <QHash>
#include <QPointer>

#include <QObject>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace Routes {
// Routes that show the login instead when nobody is logged in (in the phone frame).
bool needAuth(const QString& path);
} // namespace Routes

// The route function of the frames: a name and its arguments to the route to show.
class Router : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static Router* instance();
    static Router* create(QQmlEngine*, QJSEngine*);

    // "/" becomes home; in the phone frame, a route that needs a login becomes the login
    // while no token is stored. Arguments are kept.
    static RouteRequest redirect(const RouteRequest& request, bool mobileFrame);
    // Never fails: a name no router knows (or whose screen the program does not have yet) is
    // logged and gives the home route.
    static Route generate(const RouteRequest& request, bool mobileFrame);

    // For the frames: {id, path, screen, presentation ("page" or "dialog"), bubbles,
    // innerNavigator, transparentBackdrop, backgroundImage, backBlocked, fullScreenDialog, form,
    // missing, properties}. Creates the route's state holder when its steps make one; the frame
    // then reports the route's first build and its removal by `id`.
    Q_INVOKABLE QVariantMap route(const QString& name, const QVariantMap& arguments,
                                  bool mobileFrame);

    Q_INVOKABLE void routeBuilt(int id, QObject* screen);
    Q_INVOKABLE void routeRemoved(int id);
    // Routes created and not removed yet that have steps (tests).
    Q_INVOKABLE int liveRouteCount() const;

    // Whether the program has this screen (pages of the home shell arrive one by one).
    Q_INVOKABLE bool hasScreen(const QUrl& screen) const;

private:
    Router() = default;

    struct LiveRoute {
        QPointer<QObject> holder;
        RouteSteps steps;
        bool built = false;
    };
    int m_lastRouteId = 0;
    QHash<int, LiveRoute> m_liveRoutes;
};
