#include "workspace_routes.h"

#include "bloc/creation_form_bloc.h"
#include "module_core/router/route_table.h"

#include <QVariantMap>

namespace {

CreationFormBLoC* formOf(QObject* holder) {
    return qobject_cast<CreationFormBLoC*>(holder);
}

} // namespace

void registerWorkspaceRoutes() {
    // The form's holder is made with the route and takes the template record itself, whose
    // fields keep what was entered; closing the page disposes it, cancelling its request.
    setRouteSteps(QStringLiteral("/workspace/creation_form"),
                  {.createHolder = [](const QVariantMap& args) -> QObject* {
                       auto* bloc = new CreationFormBLoC();
                       bloc->setProperty("creationTemplate",
                                         args.value(QStringLiteral("template")));
                       return bloc;
                   },
                   .firstBuild = [](QObject* holder, QObject*) { formOf(holder)->init(); },
                   .dispose = [](QObject* holder) { formOf(holder)->dispose(); }});
    // The screens take nothing from the arguments themselves, whatever a link carries.
    const auto noArguments = [](const QVariantMap&) { return QVariantMap(); };
    setRouteInitialiser(QStringLiteral("/workspace/creation_form"), noArguments);
    setRouteInitialiser(QStringLiteral("/workspace/my_creation"), noArguments);
    setRouteInitialiser(QStringLiteral("/workspace/creation_detail"), noArguments);
}
