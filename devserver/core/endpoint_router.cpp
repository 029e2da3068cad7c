/*
 * Registers endpoints with httplib and runs each call through the same steps. serve() resolves the
 * caller from the bearer token, works out the origin, runs the handler and writes the envelope it
 * returns; refusals and failures become error envelopes, still under HTTP 200. add() also records
 * the methods of each path, which the fallback uses to tell a wrong method from an unknown
 * address. Request threads read that table without a lock, so endpoints must be added before the
 * server starts to serve.
 */
#include "core/endpoint_router.h"

#include "accounts/account_store.h"
#include "core/regex_escape.h"
#include "core/server_log.h"

#include <httplib.h>

#include <cassert>
#include <cctype>

namespace devserver {

namespace {
const char* const jsonType = "application/json; charset=utf-8";

// Compares the scheme without regard to case, so "Bearer abc" and "bearer abc" both give "abc". A
// missing header or another scheme gives an empty string.
std::string bearerToken(const httplib::Request& request) {
    const std::string value = request.get_header_value("Authorization");
    const std::string scheme = "bearer ";
    // Seven characters or fewer leave no room for a token; the check also keeps the loop below
    // inside the string.
    if (value.size() <= scheme.size())
        return {};
    for (std::size_t i = 0; i < scheme.size(); ++i) {
        // The cast matters because tolower() is undefined for negative char values.
        if (std::tolower(static_cast<unsigned char>(value[i])) != scheme[i])
            return {};
    }
    return trimmed(value.substr(scheme.size()));
}

const char* methodName(Method method) {
    return method == Method::Get ? "GET" : "POST";
}
} // namespace

EndpointCall::EndpointCall(const httplib::Request& request, httplib::Response& response,
                           std::optional<std::int64_t> userId, std::string origin)
    : m_request(request)
    , m_response(response)
    , m_userId(userId)
    , m_origin(std::move(origin)) {}

// The assert is gone in builds with NDEBUG, so call this only from endpoints with Access::Login,
// where caller() either returns an id or throws.
std::int64_t EndpointCall::loggedInUser() const {
    assert(m_userId && "only endpoints that need login have a logged-in user");
    return *m_userId;
}

// The parsed result is kept for later calls. A malformed body therefore throws inside the handler,
// at its first use of the parameters, and not before.
const RequestParams& EndpointCall::params() {
    if (!m_params) {
        m_params = m_request.method == "GET" ? RequestParams::fromQuery(m_request)
                                             : RequestParams::fromJsonBody(m_request);
    }
    return *m_params;
}

std::string EndpointCall::header(const std::string& name) const {
    return m_request.get_header_value(name.c_str());
}

EndpointRouter::EndpointRouter(httplib::Server& server, std::string prefix, AccountStore& accounts,
                               ServerLog& log)
    : m_server(server)
    , m_prefix(std::move(prefix))
    , m_accounts(accounts)
    , m_log(log) {}

void EndpointRouter::setOwnOrigin(std::string origin) {
    // Request threads read the origin through originOf(), which takes the same lock.
    std::lock_guard lock(m_originMutex);
    m_ownOrigin = std::move(origin);
}

void EndpointRouter::add(Endpoint endpoint) {
    const std::string fullPath = m_prefix + endpoint.path;
    // A path added for both GET and POST collects both methods here. The key is the unescaped path
    // because the fallback looks up request.path as it came.
    m_methodsByPath[fullPath].insert(endpoint.method);
    // The endpoint is copied into the handler since the parameter ends with add(). The router
    // itself is captured by pointer and must live as long as requests are handled.
    auto handler = [this, endpoint](const httplib::Request& request, httplib::Response& response) {
        serve(endpoint, request, response);
    };
    if (endpoint.method == Method::Get)
        m_server.Get(escapedForRegex(fullPath), handler);
    else
        m_server.Post(escapedForRegex(fullPath), handler);
}

void EndpointRouter::installFallbacks() {
    const httplib::Server::HandlerWithResponse fallback = [this](const httplib::Request& request,
                                                                 httplib::Response& response) {
        // httplib calls this for responses with status 400 or above. One that already has a body,
        // such as the 500 set by the exception handler below, is left as it is.
        if (!response.body.empty())
            return httplib::Server::HandlerResponse::Unhandled;
        Json envelope;
        if (response.status == 404) {
            const auto known = m_methodsByPath.find(request.path);
            if (known != m_methodsByPath.end()) {
                // httplib reports a wrong method as 404 too, so a path found in the table means
                // only the method was wrong. A GET to a path added for POST alone becomes 405 with
                // "Allow: POST".
                response.status = 405;
                std::string allowed;
                for (Method method : known->second)
                    allowed += std::string(allowed.empty() ? "" : ", ") + methodName(method);
                response.set_header("Allow", allowed);
                envelope = errorEnvelope(ErrorCode::MethodNotAllowed,
                                         "请求方法不支持: " + request.method + " " + request.path);
            } else {
                envelope = errorEnvelope(ErrorCode::NotFound, "接口不存在: " + request.path);
            }
        } else {
            // Other failures keep their HTTP status and repeat it as the envelope's code, for
            // example 413 for an oversized body.
            envelope = errorEnvelope(response.status,
                                     "请求无法处理 (HTTP " + std::to_string(response.status) + ")");
        }
        response.set_content(toJsonText(envelope), jsonType);
        return httplib::Server::HandlerResponse::Handled;
    };
    m_server.set_error_handler(fallback);
    // Handles what gets past serve(): failures in routes set directly on the server, and
    // exceptions not derived from std::exception, which are logged as "unknown failure". The
    // client sees only a general message.
    m_server.set_exception_handler([this](const httplib::Request& request,
                                          httplib::Response& response, std::exception_ptr failure) {
        std::string what = "unknown failure";
        try {
            std::rethrow_exception(failure);
        } catch (const std::exception& e) {
            what = e.what();
        } catch (...) {
        }
        m_log.error(request.method + " " + request.path + " failed: " + what);
        response.status = 500;
        response.set_content(toJsonText(errorEnvelope(ErrorCode::Internal, "服务器内部错误")),
                             jsonType);
    });
    m_server.set_logger([this](const httplib::Request& request, const httplib::Response& response) {
        // The path only: queries and bodies stay out of the log.
        m_log.info(request.method + " " + request.path + " -> " + std::to_string(response.status));
    });
}

void EndpointRouter::serve(const Endpoint& endpoint, const httplib::Request& request,
                           httplib::Response& response) {
    Json envelope;
    try {
        // Built inside the try, so a login refusal thrown by caller() becomes an envelope and the
        // handler does not run.
        EndpointCall call(request, response, caller(endpoint, request), originOf(request));
        std::optional<Json> answer = endpoint.handler(call);
        if (!answer)
            return; // the handler streams its answer itself
        envelope = std::move(*answer);
    } catch (const ServiceError& refusal) {
        // This catch must stay ahead of the one for std::exception, from which ServiceError
        // derives; otherwise a refusal with code 403 would reach the client as 500.
        m_log.info(request.method + " " + request.path + " refused (" +
                   std::to_string(refusal.code()) + "): " + refusal.what());
        envelope = errorEnvelope(refusal.code(), refusal.what());
    } catch (const std::exception& failure) {
        m_log.error(request.method + " " + request.path + " failed: " + failure.what());
        envelope = errorEnvelope(ErrorCode::Internal, "服务器内部错误");
    }
    response.status = 200;
    response.set_content(toJsonText(envelope) + (endpoint.streamed ? "\n" : ""), jsonType);
}

// Public endpoints ignore the token altogether. With OptionalLogin a token that is not valid
// counts as an anonymous call; with Login it is refused, with a text that depends on the token's
// state.
std::optional<std::int64_t> EndpointRouter::caller(const Endpoint& endpoint,
                                                   const httplib::Request& request) const {
    if (endpoint.access == Access::Public)
        return std::nullopt;
    const TokenCheck check = m_accounts.check(bearerToken(request));
    if (check.state == TokenState::Valid)
        return check.userId;
    if (endpoint.access == Access::OptionalLogin)
        return std::nullopt;
    switch (check.state) {
    case TokenState::Missing:
        throw ServiceError(ErrorCode::LoginRequired, "请先登录");
    case TokenState::Expired:
        throw ServiceError(ErrorCode::LoginRequired, "登录已过期, 请重新登录");
    default:
        throw ServiceError(ErrorCode::LoginRequired, "登录已失效, 请重新登录");
    }
}

std::string EndpointRouter::originOf(const httplib::Request& request) const {
    // The Host header already carries any port the client used, so nothing is appended.
    const std::string host = request.get_header_value("Host");
    if (!host.empty())
        return "http://" + host;
    std::lock_guard lock(m_originMutex);
    return m_ownOrigin;
}

} // namespace devserver
