#pragma once

#include "core/server_options.h"

#include <memory>
#include <string>

namespace devserver {

class ServerLog;

// The development service: the endpoint table under the API prefix, the static pages and
// the uploads, served on a thread of its own. Tests run it inside their own process.
class DevServer {
public:
    explicit DevServer(ServerOptions options);
    ~DevServer();
    DevServer(const DevServer&) = delete;
    DevServer& operator=(const DevServer&) = delete;

    // Opens the data directory, binds and starts serving; returns the bound port. Throws
    // std::runtime_error when the directory or the address cannot be used.
    int start();
    // Ends streams in progress and stops serving. Safe to call twice.
    void stop();

    int port() const;
    // "http://host:port", the address to put in front of the API prefix.
    std::string origin() const;
    std::string dataDir() const;
    ServerLog& log();

private:
    struct Parts;
    std::unique_ptr<Parts> m;
};

} // namespace devserver
