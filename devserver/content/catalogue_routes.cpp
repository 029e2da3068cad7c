/*
 * Registers three public GET endpoints that answer with catalogue lists wrapped in a data
 * envelope. The handlers keep no state: they pass the request's origin and filters on to the list
 * functions, or nothing at all for the preset messages.
 */
#include "content/catalogue_routes.h"

#include "content/assistants.h"
#include "content/templates.h"
#include "core/endpoint_router.h"

namespace devserver {

void addCatalogueRoutes(EndpointRouter& router) {
    router.add({Method::Get, "/chat/prompts", Access::Public,
                [](EndpointCall& call) -> std::optional<Json> {
                    // "show_type" only says the list is for showing; every assistant is.
                    const RequestParams& params = call.params();
                    // A missing category stays unset, while a missing keyword becomes an empty
                    // text, since assistantList takes an optional only for the category.
                    return dataEnvelope(assistantList(call.origin(),
                                                      params.optionalInteger("category_id"),
                                                      params.optionalText("keyword").value_or("")));
                }});
    router.add(
        {Method::Get, "/chat/preset-messages", Access::Public,
         [](EndpointCall&) -> std::optional<Json> { return dataEnvelope(presetMessageList()); }});
    router.add({Method::Get, "/creation/templates", Access::Public,
                [](EndpointCall& call) -> std::optional<Json> {
                    return dataEnvelope(templateList(call.origin()));
                }});
}

} // namespace devserver
