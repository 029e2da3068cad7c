#pragma once

namespace devserver {

class EndpointRouter;
struct ServiceContext;

// "/chat/send" and "/creation/create": answers streamed as whole-text lines.
void addAnswerRoutes(EndpointRouter& router, ServiceContext& context);

} // namespace devserver
