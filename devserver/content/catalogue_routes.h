#pragma once

namespace devserver {

class EndpointRouter;

// "/chat/prompts", "/chat/preset-messages", "/creation/templates".
void addCatalogueRoutes(EndpointRouter& router);

} // namespace devserver
