/*
 * Sends a question to a chat-completions endpoint and reports the reply to the listener as it
 * grows. The call to send() blocks while cpp-httplib hands body bytes to the content receiver.
 * Event-stream bytes go through SseReader and onData to applyChunk, which calls the listener;
 * other bodies collect in plainBody and are judged once send() has returned. The callbacks leave
 * their outcome in one Progress local to the call, and answer() reads it in a fixed order
 * afterwards to choose between a failure and a closing update.
 */
#include "answers/openai_forwarder.h"

#include "answers/sse_reader.h"
#include "core/server_log.h"
#include "core/stop_signal.h"

#include <httplib.h>

#include <regex>
#include <stdexcept>

namespace devserver {

namespace {
// Limits what is kept of a body that is not streamed, however much the endpoint sends.
constexpr std::size_t maxErrorBody = 64 * 1024;

Json messagesFor(const AnswerRequest& request) {
    Json messages = Json::array();
    // An empty system prompt is left out rather than sent as an empty message. The context keeps
    // its given order and the new question comes last.
    if (!request.systemPrompt.empty())
        messages.push_back(Json{{"role", "system"}, {"content", request.systemPrompt}});
    for (const ChatTurn& turn : request.context)
        messages.push_back(Json{{"role", turn.role}, {"content", turn.content}});
    messages.push_back(Json{{"role", "user"}, {"content", request.question}});
    return messages;
}

// The message of an error body such as {"error": {"message": "..."}}, else the body itself.
std::string upstreamMessage(const std::string& body) {
    // Parsing without exceptions gives a discarded value for text that is not JSON, such as an
    // HTML error page. That value is no object, so the text itself is returned, cut to 300 bytes.
    const Json parsed = Json::parse(body, nullptr, false);
    if (parsed.is_object()) {
        const auto error = parsed.find("error");
        if (error != parsed.end()) {
            if (error->is_object() && error->contains("message") && (*error)["message"].is_string())
                return (*error)["message"].get<std::string>();
            if (error->is_string())
                return error->get<std::string>();
        }
    }
    return body.substr(0, 300);
}

// Collects what the upstream stream says, step by step.
struct Progress {
    AnswerUpdate update;
    // Set when the listener returns false. No failure is recorded with it, as nobody is left to
    // read one.
    bool clientGone = false;
    // Set by "[DONE]", which stops the reading on purpose. It tells that stop from a broken
    // connection, since send() reports both as unsuccessful.
    bool done = false;
    std::optional<AnswerFailure> failure;
};

// Applies one chat-completion chunk (or, for an upstream that ignored "stream", the whole
// completion). False when the answer must stop.
bool applyChunk(const Json& chunk, Progress& progress, const AnswerListener& listener) {
    if (!chunk.is_object()) {
        progress.failure = AnswerFailure{502, "模型服务返回了无法识别的数据"};
        return false;
    }
    // An "error" of null counts as no error. The whole chunk is dumped because upstreamMessage
    // looks for the "error" member itself: {"error": {"message": "quota"}} yields "quota".
    if (const auto error = chunk.find("error"); error != chunk.end() && !error->is_null()) {
        progress.failure = AnswerFailure{502, "模型服务出错: " + upstreamMessage(chunk.dump())};
        return false;
    }
    // Read before the choices are checked, because a usage-only chunk has an empty choices list
    // and returns early below.
    if (const auto usage = chunk.find("usage"); usage != chunk.end() && usage->is_object())
        progress.update.usage = *usage;
    const auto choices = chunk.find("choices");
    if (choices == chunk.end() || !choices->is_array() || choices->empty())
        return true; // e.g. the closing usage-only chunk
    const Json& choice = choices->front();
    std::string delta;
    // Streamed chunks carry "delta", a whole completion carries "message". The string check skips
    // a null content, which would make get() throw.
    for (const char* key : {"delta", "message"}) {
        const auto part = choice.find(key);
        if (part != choice.end() && part->is_object() && part->contains("content") &&
            (*part)["content"].is_string())
            delta += (*part)["content"].get<std::string>();
    }
    if (const auto reason = choice.find("finish_reason");
        reason != choice.end() && reason->is_string())
        progress.update.finishReason = reason->get<std::string>();
    if (delta.empty())
        return true;
    // After the pieces "Hel" and "lo", text is "Hello" and delta is "lo".
    progress.update.text += delta;
    progress.update.delta = delta;
    // The finish reason goes out with the last step, after the stream has ended.
    AnswerUpdate step = progress.update;
    // Only the copy is cleared. The finish reason and usage stay in progress.update until answer()
    // sends the closing update.
    step.finishReason.clear();
    step.usage = nullptr;
    if (!listener(step)) {
        progress.clientGone = true;
        return false;
    }
    return true;
}
} // namespace

OpenAiForwarder::OpenAiForwarder(ForwarderOptions options, ServerLog& log,
                                 const StopSignal& stopping)
    : m_options(std::move(options))
    , m_log(log)
    , m_stopping(stopping) {
    static const std::regex pattern(R"((https?://[^/]+)(/.*)?)");
    std::smatch parts;
    if (!std::regex_match(m_options.baseUrl, parts, pattern))
        throw std::invalid_argument(
            "the model address must look like https://host[:port][/path]: " + m_options.baseUrl);
    m_schemeHostPort = parts[1];
    m_basePath = parts[2];
    while (!m_basePath.empty() && m_basePath.back() == '/')
        m_basePath.pop_back();
}

std::optional<AnswerFailure> OpenAiForwarder::answer(const AnswerRequest& request,
                                                     const AnswerListener& listener) {
    httplib::Client client(m_schemeHostPort);
    client.set_connection_timeout(std::chrono::seconds(15));
    // Between two pieces of the answer, not for the whole answer.
    client.set_read_timeout(std::chrono::seconds(120));
    client.set_write_timeout(std::chrono::seconds(30));
    // Without a key no Authorization header is set, and the request still goes out.
    if (!m_options.apiKey.empty())
        client.set_bearer_token_auth(m_options.apiKey);

    const Json body{
        {"model", m_options.model}, {"stream", true}, {"messages", messagesFor(request)}};
    httplib::Request upstream;
    upstream.method = "POST";
    upstream.path = m_basePath + "/chat/completions";
    upstream.headers = {{"Content-Type", "application/json"}, {"Accept", "text/event-stream"}};
    upstream.body = toJsonText(body);

    int status = 0;
    bool eventStream = false;
    std::string plainBody; // an error body, or a completion sent without streaming
    Progress progress;
    SseReader reader;
    // Returning false ends the transfer, for a normal end as well as for a failure, so the reason
    // must be recorded in progress first.
    const auto onData = [&](const std::string& data) {
        if (data == "[DONE]") {
            progress.done = true;
            return false;
        }
        const Json chunk = Json::parse(data, nullptr, false);
        if (chunk.is_discarded()) {
            progress.failure = AnswerFailure{502, "模型服务返回了无法解析的数据"};
            return false;
        }
        return applyChunk(chunk, progress, listener);
    };
    // Runs once the headers are in and before the first body bytes, so the content receiver can
    // rely on status and eventStream.
    upstream.response_handler = [&](const httplib::Response& response) {
        status = response.status;
        eventStream = response.get_header_value("Content-Type").find("text/event-stream") !=
                      std::string::npos;
        return true;
    };
    upstream.content_receiver = [&](const char* data, std::size_t length, std::uint64_t,
                                    std::uint64_t) {
        if (m_stopping.raised())
            return false;
        // Appends only what still fits: with 65000 bytes held, at most 536 more are taken. The
        // inner min keeps the unsigned subtraction from wrapping. Returning true lets the transfer
        // run to its end, so the status can be reported.
        if (status != 200 || !eventStream) {
            plainBody.append(
                data, std::min(length, maxErrorBody - std::min(maxErrorBody, plainBody.size())));
            return true;
        }
        return reader.feed(std::string_view(data, length), onData);
    };

    httplib::Response response;
    httplib::Error error = httplib::Error::Success;
    const bool sent = client.send(upstream, response, error);

    // A callback that returned false also makes send() fail. The reasons recorded by the callbacks
    // therefore come before the look at sent, or a client that left would be logged as an
    // unreachable endpoint.
    if (progress.clientGone)
        return std::nullopt;
    if (progress.failure)
        return redacted(*progress.failure);
    if (m_stopping.raised())
        return AnswerFailure{503, "开发服务正在关闭"};
    if (!sent && !progress.done) {
        m_log.warning("model endpoint unreachable: " + httplib::to_string(error));
        return AnswerFailure{502, "无法连接模型服务 (" + httplib::to_string(error) + ")"};
    }
    // The key is removed before the message is used, as it goes both to the log and to the client.
    if (status != 200) {
        const std::string message = withoutKey(upstreamMessage(plainBody));
        const std::string http = "HTTP " + std::to_string(status);
        m_log.warning("model endpoint answered " + http + ": " + message);
        // A refused key is the one failure a person fixes on this side: say where the key came
        // from (never the key itself).
        if (status == 401 || status == 403)
            return AnswerFailure{502, "模型服务拒绝了访问 (" + http + ")，请检查密钥（" +
                                          (m_options.apiKeySource == "none"
                                               ? std::string("没有提供密钥")
                                               : "取自 " + m_options.apiKeySource) +
                                          "）: " + message};
        return AnswerFailure{502, "模型服务返回错误 (" + http + "): " + message};
    }
    // The endpoint ignored "stream": the whole completion passes through applyChunk as a single
    // step. Text that does not parse is no object and becomes a failure there.
    if (!eventStream) {
        const Json completion = Json::parse(plainBody, nullptr, false);
        if (!applyChunk(completion, progress, listener)) {
            if (progress.clientGone)
                return std::nullopt;
            return redacted(*progress.failure);
        }
    } else if (!progress.done) {
        // The stream closed without "[DONE]", so an event may still be waiting in the reader. It
        // goes through the same onData and can fail or stop in the same ways.
        reader.finish(onData);
        if (progress.clientGone)
            return std::nullopt;
        if (progress.failure)
            return redacted(*progress.failure);
    }

    // The closing update repeats the full text with an empty delta and carries the finish reason
    // and any usage held back so far.
    AnswerUpdate last = progress.update;
    last.delta.clear();
    if (last.finishReason.empty())
        last.finishReason = "stop";
    listener(last);
    return std::nullopt;
}

AnswerFailure OpenAiForwarder::redacted(AnswerFailure failure) const {
    failure.message = withoutKey(std::move(failure.message));
    return failure;
}

std::string OpenAiForwarder::withoutKey(std::string text) const {
    // An empty search text is found at every position, so the loop below would never end without
    // this check.
    if (m_options.apiKey.empty())
        return text;
    for (std::size_t at = text.find(m_options.apiKey); at != std::string::npos;
         at = text.find(m_options.apiKey, at))
        text.replace(at, m_options.apiKey.size(), "***");
    return text;
}

} // namespace devserver
