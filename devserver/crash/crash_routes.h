#pragma once

#include <string>

namespace httplib {
class Server;
}

namespace devserver {

class CrashReportStore;
class ServerLog;

// "POST <api prefix>/<project>/envelope/": the crash-report upload. The public key comes in the
// X-Sentry-Auth header (or the sentry_key query parameter); with `requiredKey` set only that
// key is taken, otherwise any 32-digit hexadecimal one.
void addCrashRoutes(httplib::Server& server, const std::string& apiPrefix,
                    const std::string& requiredKey, CrashReportStore& store, ServerLog& log);

} // namespace devserver
