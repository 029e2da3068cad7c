#pragma once

#include "core/envelope.h"
#include "server_harness.h"

#include <httplib.h>

#include <QMetaType>

#include <mutex>
#include <string>
#include <thread>

// An OpenAI-compatible chat-completions endpoint on a free loopback port, answering with a fixed
// script, for the development service to forward to. It keeps the last request it saw.
class FakeUpstream {
public:
    static constexpr const char* apiKey = "sk-test-0123456789secret";

    enum class Mode {
        SmallSlices,     // "你好" and "，世界" streamed seven bytes at a time, then [DONE]
        CarriageReturns, // the same with CR LF line ends
        PlainCompletion, // "你好，世界" as one completion, "stream" ignored
        Unauthorized,    // HTTP 401 with an error body quoting the key
        GarbageLine,     // "你好", then an event that is no JSON
        ErrorMidStream,  // "你好", then an error event, as a model server overloaded midway
    };

    explicit FakeUpstream(Mode mode);
    ~FakeUpstream();
    FakeUpstream(const FakeUpstream&) = delete;
    FakeUpstream& operator=(const FakeUpstream&) = delete;

    std::string baseUrl() const { return "http://127.0.0.1:" + std::to_string(m_port) + "/v1"; }
    devserver::Json body() const;
    std::string authorization() const;

private:
    void answer(httplib::Response& response) const;

    Mode m_mode;
    httplib::Server m_server;
    int m_port = 0;
    std::thread m_thread;
    mutable std::mutex m_mutex;
    devserver::Json m_body;
    std::string m_authorization;
};

Q_DECLARE_METATYPE(FakeUpstream::Mode)

// Options of a development service that forwards questions to `baseUrl` with the model
// "test-model" and the upstream's key.
ServerHarness::Adjust forwardingTo(const std::string& baseUrl);
