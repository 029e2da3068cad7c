/*
 * Plays a scripted model server over real HTTP. The constructor registers the one route, binds a
 * port and starts the listening thread; a request is recorded under the mutex, then answered
 * according to m_mode. The test thread reads the record back as copies under the same mutex, and
 * the destructor stops the server before joining.
 */
#include "fake_upstream.h"

using devserver::Json;

namespace {

// A null finishReason marks a chunk with more to follow; the empty line after the JSON is what
// ends a server-sent event.
std::string sseChunk(const std::string& delta, const Json& finishReason = nullptr) {
    const Json chunk{{"id", "up-1"},
                     {"object", "chat.completion.chunk"},
                     {"choices", Json::array({Json{{"index", 0},
                                                   {"delta", Json{{"content", delta}}},
                                                   {"finish_reason", finishReason}}})}};
    return "data: " + chunk.dump() + "\n\n";
}

} // namespace

ServerHarness::Adjust forwardingTo(const std::string& baseUrl) {
    // Copies baseUrl, because the returned function can run after the caller's string is gone.
    return [baseUrl](devserver::ServerOptions& options) {
        options.forwarder =
            devserver::ForwarderOptions{baseUrl, "test-model", FakeUpstream::apiKey, "test"};
    };
}

FakeUpstream::FakeUpstream(Mode mode)
    : m_mode(mode) {
    m_server.Post("/v1/chat/completions",
                  [this](const httplib::Request& request, httplib::Response& response) {
                      {
                          std::lock_guard lock(m_mutex);
                          // Parsing without exceptions turns a malformed body into a discarded
                          // value instead of throwing in the handler.
                          m_body = Json::parse(request.body, nullptr, false);
                          m_authorization = request.get_header_value("Authorization");
                      }
                      answer(response);
                  });
    // Binding before the thread starts makes m_port final by the time baseUrl can be called.
    m_port = m_server.bind_to_any_port("127.0.0.1");
    m_thread = std::thread([this] { m_server.listen_after_bind(); });
}

FakeUpstream::~FakeUpstream() {
    m_server.stop();
    m_thread.join();
}

Json FakeUpstream::body() const {
    std::lock_guard lock(m_mutex);
    return m_body;
}

std::string FakeUpstream::authorization() const {
    std::lock_guard lock(m_mutex);
    return m_authorization;
}

void FakeUpstream::answer(httplib::Response& response) const {
    if (m_mode == Mode::Unauthorized) {
        response.status = 401;
        response.set_content(
            Json{{"error", {{"message", "Incorrect API key provided: " + std::string(apiKey)}}}}
                .dump(),
            "application/json");
        return;
    }
    if (m_mode == Mode::PlainCompletion) {
        response.set_content(
            Json{{"choices",
                  Json::array({Json{{"index", 0},
                                    {"message", {{"role", "assistant"}, {"content", "你好，世界"}}},
                                    {"finish_reason", "length"}}})}}
                .dump(),
            "application/json");
        return;
    }
    std::string stream = ": keep-alive\n\n" + sseChunk("你好") + sseChunk("，世界") +
                         sseChunk("", "stop") + "data: [DONE]\n\n";
    // This script and the next replace the whole stream, so neither sends a finish reason or
    // [DONE].
    if (m_mode == Mode::GarbageLine)
        stream = sseChunk("你好") + "data: {not json\n\n";
    if (m_mode == Mode::ErrorMidStream)
        stream =
            sseChunk("你好") + "data: " +
            Json{{"error", {{"message", "The server is overloaded"}, {"type", "server_error"}}}}
                .dump() +
            "\n\n";
    if (m_mode == Mode::CarriageReturns) {
        std::string crlf;
        for (char c : stream)
            crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
        stream = crlf;
    }
    // Seven bytes at a time: lines and characters arrive cut in pieces.
    const std::size_t slice = m_mode == Mode::SmallSlices ? 7 : stream.size();
    response.set_chunked_content_provider(
        "text/event-stream", [stream, slice](std::size_t offset, httplib::DataSink& sink) {
            // Called again with the count of bytes already sent until done is signalled; in slices
            // of seven, the 14-byte keep-alive comment leaves as ": keep-" and then "alive" with
            // its two line feeds.
            if (offset >= stream.size()) {
                sink.done();
                return true;
            }
            const std::string piece = stream.substr(offset, slice);
            return sink.write(piece.data(), piece.size());
        });
}
