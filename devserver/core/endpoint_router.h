#pragma once

#include "core/envelope.h"
#include "core/request_params.h"

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>

namespace httplib {
class Server;
struct Request;
struct Response;
} // namespace httplib

namespace devserver {

class AccountStore;
class ServerLog;

enum class Method { Get, Post };
enum class Access { Public, OptionalLogin, Login };

// One call of an endpoint as its handler sees it.
class EndpointCall {
public:
    EndpointCall(const httplib::Request& request, httplib::Response& response,
                 std::optional<std::int64_t> userId, std::string origin);

    const httplib::Request& request() const { return m_request; }
    httplib::Response& response() { return m_response; }
    // The logged-in caller; always present on endpoints that need login.
    std::optional<std::int64_t> userId() const { return m_userId; }
    std::int64_t loggedInUser() const;
    // "http://host:port" as the client addressed this server, for the addresses we hand out.
    const std::string& origin() const { return m_origin; }
    // The query of a GET, the JSON body of a POST; parsed on first use.
    const RequestParams& params();
    std::string header(const std::string& name) const;

private:
    const httplib::Request& m_request;
    httplib::Response& m_response;
    std::optional<std::int64_t> m_userId;
    std::string m_origin;
    std::optional<RequestParams> m_params;
};

// A handler answers with an envelope, or with nothing once it has started a stream itself.
using EndpointHandler = std::function<std::optional<Json>(EndpointCall&)>;

struct Endpoint {
    Method method;
    std::string path; // below the API prefix, e.g. "/auth/login"
    Access access;
    EndpointHandler handler;
    bool streamed = false; // refusals then end with a line break, as stream readers expect
};

// Serves the endpoint table under the API prefix: resolves the caller's token, turns thrown
// ServiceErrors into error envelopes, and answers unknown addresses and wrong methods.
class EndpointRouter {
public:
    EndpointRouter(httplib::Server& server, std::string prefix, AccountStore& accounts,
                   ServerLog& log);

    void add(Endpoint endpoint);
    // 404 and 405 envelopes for what no endpoint serves, 500 for unexpected failures.
    void installFallbacks();
    // Used when a request carries no Host header.
    void setOwnOrigin(std::string origin);

private:
    void serve(const Endpoint& endpoint, const httplib::Request& request,
               httplib::Response& response);
    std::optional<std::int64_t> caller(const Endpoint& endpoint,
                                       const httplib::Request& request) const;
    std::string originOf(const httplib::Request& request) const;

    httplib::Server& m_server;
    std::string m_prefix;
    AccountStore& m_accounts;
    ServerLog& m_log;
    std::map<std::string, std::set<Method>> m_methodsByPath;
    mutable std::mutex m_originMutex;
    std::string m_ownOrigin;
};

} // namespace devserver
