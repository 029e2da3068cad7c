#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>

namespace devserver {

// Where "now" comes from; tests replace it to let codes and tokens expire without waiting.
using Clock = std::function<std::chrono::system_clock::time_point()>;

// An OpenAI-compatible chat-completions endpoint that answers in place of the demo model.
struct ForwarderOptions {
    std::string baseUrl; // up to the API root, e.g. "https://api.openai.com/v1"
    std::string model;
    std::string apiKey;       // secret: sent upstream only, never logged
    std::string apiKeySource; // where the key came from, for the log ("none" without a key)
};

struct ServerOptions {
    std::string host = "127.0.0.1";
    int port = 8765; // 0 picks a free port
    std::string apiPrefix = "/api";
    std::string dataDir; // empty: a fresh temporary directory, removed when the server ends
    int paceMs = 25;     // pause between two streamed lines of the demo model
    std::optional<ForwarderOptions> forwarder;
    std::string fixedSmsCode; // empty: a random code for every request
    std::chrono::seconds tokenLifetime{30 * 24 * 3600};
    bool chatNeedsLogin = false;
    bool gzipStreams = false; // compress streamed answers for clients that ask, as proxies do
    std::string latestVersion = "1.0.0"; // clients older than this are offered an upgrade
    bool forceUpgrade = false;
    // The offered link's kind ("url_type") and address; unset: by platform (Android downloads a
    // package, link kind 0; the others open the download page, 1).
    std::optional<int> upgradeLinkKind;
    std::string upgradeLink;
    std::string crashReportKey; // empty: crash reports signed with any well-formed key are taken
    bool logToStderr = true;
    std::function<void(const std::string&)> logSink; // receives every log line as well
    Clock clock;                                     // empty: the system clock
};

} // namespace devserver
