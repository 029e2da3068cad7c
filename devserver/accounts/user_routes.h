#pragma once

namespace devserver {

class EndpointRouter;
struct ServiceContext;

// "/user/profile", "/user/inviter", "/user/upload-avatar", "/user/change-nickname",
// "/user/set-inviter"; all need login.
void addUserRoutes(EndpointRouter& router, ServiceContext& context);

} // namespace devserver
