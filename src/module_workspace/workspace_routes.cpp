#include "workspace_routes.h"

#include "module_core/router/route_table.h"

#include <QVariantMap>

void registerWorkspaceRoutes() {
    setRouteInitialiser(QStringLiteral("/workspace/creation_form"), [](const QVariantMap& args) {
        return QVariantMap{
            {QStringLiteral("creationTemplate"), args.value(QStringLiteral("template"))}};
    });
    const auto noArguments = [](const QVariantMap&) { return QVariantMap(); };
    setRouteInitialiser(QStringLiteral("/workspace/my_creation"), noArguments);
    setRouteInitialiser(QStringLiteral("/workspace/creation_detail"), noArguments);
}
