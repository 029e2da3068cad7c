/*
 * Registers the crash-report upload and turns each outcome into a JSON reply. A request passes the
 * key check first and the store's check of the body second; a failure is logged and answered with
 * 401 or 400, and success returns the event id. The handler keeps references to the store and the
 * log, so both must outlive its use by the server.
 */
#include "crash/crash_routes.h"

#include "core/envelope.h"
#include "core/regex_escape.h"
#include "core/server_log.h"
#include "crash/crash_report_store.h"

#include <httplib.h>

#include <regex>

namespace devserver {

namespace {

// The sentry_key of an "X-Sentry-Auth: Sentry k=v, k=v" header, or of the query.
std::string publicKey(const httplib::Request& request) {
    // The name must open the header or follow a space or comma, so a longer field name that merely
    // ends in sentry_key does not match. From "Sentry sentry_version=7, sentry_key=ab12" the
    // capture is ab12.
    static const std::regex keyField(R"((?:^|[ ,])sentry_key=([^, ]*))");
    std::smatch match;
    const std::string auth = request.get_header_value("X-Sentry-Auth");
    if (std::regex_search(auth, match, keyField))
        return match[1];
    return request.get_param_value("sentry_key");
}

void answer(httplib::Response& response, int status, const Json& body) {
    response.status = status;
    response.set_content(toJsonText(body), "application/json");
}

} // namespace

void addCrashRoutes(httplib::Server& server, const std::string& apiPrefix,
                    const std::string& requiredKey, CrashReportStore& store, ServerLog& log) {
    // requiredKey is copied into the handler because the handler runs after this function has
    // returned.
    server.Post(
        escapedForRegex(apiPrefix) + R"(/([0-9]{1,20})/envelope/?)",
        [&store, &log, requiredKey](const httplib::Request& request, httplib::Response& response) {
            static const std::regex keyForm("^[0-9a-f]{32}$");
            const std::string key = publicKey(request);
            if (!std::regex_match(key, keyForm) || (!requiredKey.empty() && key != requiredKey)) {
                log.warning("crash report refused: unknown public key");
                answer(response, 401, {{"detail", "unknown public key"}});
                return;
            }
            std::string error;
            const std::optional<std::string> id = store.store(request.body, error);
            if (!id) {
                log.warning("crash report refused: " + error);
                answer(response, 400, {{"detail", error}});
                return;
            }
            log.info("crash report " + *id + " stored for project " +
                     std::string(request.matches[1]));
            answer(response, 200, {{"id", *id}});
        });
}

} // namespace devserver
