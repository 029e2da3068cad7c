#pragma once

namespace devserver {

class EndpointRouter;
struct ServiceContext;

// "/public/banner", "/public/content", "/public/check-upgrade", "/public/feedback",
// "/public/upload-image".
void addPublicRoutes(EndpointRouter& router, ServiceContext& context);

} // namespace devserver
