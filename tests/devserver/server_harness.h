#pragma once

#include "core/dev_server.h"
#include "core/envelope.h"

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

// A development server on a free loopback port, with a data directory of its own (or the
// given one), its log kept in memory and a clock the test can move forward. Demo answers
// come without pauses.
class ServerHarness {
public:
    using Adjust = std::function<void(devserver::ServerOptions&)>;

    explicit ServerHarness(const Adjust& adjust = {}, const std::string& dataDir = {});
    ~ServerHarness();

    devserver::DevServer& server() { return *m_server; }
    int port() const { return m_server->port(); }
    static std::string api(const std::string& path) { return "/api" + path; }

    struct Reply {
        int status = 0; // 0: no answer at all
        std::string raw;
        std::string contentType;
        devserver::Json json; // the parsed body; discarded when it is not one JSON value
        int errorCode() const;
        std::string errorMessage() const;
    };

    Reply get(const std::string& path, const httplib::Params& params = {},
              const std::string& token = {});
    Reply post(const std::string& path, const devserver::Json& body, const std::string& token = {});
    Reply postRaw(const std::string& path, const std::string& body, const std::string& contentType,
                  const std::string& token = {});
    Reply upload(const std::string& path, const std::string& bytes, const std::string& token = {});

    // The newest code the log shows for the number; empty when there is none.
    std::string smsCodeFor(const std::string& mobile) const;
    struct Login {
        std::string token;
        std::string type;
    };
    // Asks for a code, reads it from the log and logs in with it.
    Login login(const std::string& mobile);

    void advanceClock(std::chrono::seconds by) { *m_offsetSeconds += by.count(); }
    std::vector<std::string> logLines() const;

private:
    Reply send(const httplib::Result& result);
    httplib::Headers headers(const std::string& token) const;

    std::shared_ptr<std::atomic<long long>> m_offsetSeconds;
    std::shared_ptr<std::mutex> m_logMutex;
    std::shared_ptr<std::vector<std::string>> m_log;
    std::unique_ptr<devserver::DevServer> m_server;
    std::unique_ptr<httplib::Client> m_client;
};

// The lines of a streamed answer, each parsed (discarded when a line is not JSON).
std::vector<devserver::Json> jsonLines(const std::string& body);
// A picture's bytes: a small PNG drawn with QImage.
std::string pngBytes();

// QCOMPARE for JSON values (QCOMPARE's overloads do not take nlohmann's implicit conversions).
#define COMPARE_JSON(actual, expected)                                                             \
    QVERIFY2(devserver::Json(actual) == devserver::Json(expected),                                 \
             qPrintable(QString::fromStdString("actual " + devserver::Json(actual).dump() +        \
                                               ", expected " + devserver::Json(expected).dump())))
