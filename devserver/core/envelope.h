#pragma once

#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>

namespace devserver {

using Json = nlohmann::ordered_json;

// Codes of the "error" object. The program reads them from the envelope of an HTTP 200
// answer; only unknown addresses and wrong methods also change the HTTP status.
namespace ErrorCode {
constexpr int BadRequest = 400;
constexpr int LoginRequired = 403; // missing, wrong or expired token: the client logs out
constexpr int NotFound = 404;
constexpr int MethodNotAllowed = 405;
constexpr int Conflict = 409;
constexpr int TooLarge = 413;
constexpr int Internal = 500;
constexpr int UpstreamFailed = 502;
} // namespace ErrorCode

// A failure reported to the client as an error envelope.
class ServiceError : public std::runtime_error {
public:
    ServiceError(int code, const std::string& message)
        : std::runtime_error(message)
        , m_code(code) {}
    int code() const { return m_code; }

private:
    int m_code;
};

// {"data": data}
Json dataEnvelope(Json data);
// {} — an answer without data (the client reads an empty record)
Json emptyEnvelope();
// {"message": message, "data": data} — the plain reply of posts whose message is shown
Json beanEnvelope(const std::string& message, Json data = nullptr);
// {"error": {"code": code, "message": message}}
Json errorEnvelope(int code, const std::string& message);

// Compact JSON text; invalid UTF-8 is replaced rather than thrown on.
std::string toJsonText(const Json& json);

} // namespace devserver
