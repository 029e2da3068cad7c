#pragma once

namespace devserver {

class EndpointRouter;
struct ServiceContext;

// "/auth/send-login-code", "/auth/login", "/auth/apple-login".
void addAuthRoutes(EndpointRouter& router, ServiceContext& context);

} // namespace devserver
