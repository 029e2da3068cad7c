#pragma once

namespace httplib {
class Server;
}

namespace devserver {

class UploadStore;

// "/static/..." (pages and pictures made at start-up, also "/terms/service" and
// "/terms/privacy") and "/uploads/<name>" (pictures uploaded by clients).
void addStaticRoutes(httplib::Server& server, const UploadStore& uploads);

} // namespace devserver
