#pragma once

#include "answers/answer_source.h"
#include "core/server_options.h"

namespace devserver {

class ServerLog;
class StopSignal;

// Answers through an OpenAI-compatible chat-completions endpoint: sends the system prompt,
// the context and the question as messages with "stream": true, and turns the streamed
// deltas into whole-text steps. The API key goes into the Authorization header only.
class OpenAiForwarder : public AnswerSource {
public:
    // Throws std::invalid_argument for a base address that is not http(s)://host[:port][/path].
    OpenAiForwarder(ForwarderOptions options, ServerLog& log, const StopSignal& stopping);

    std::string modelName() const override { return m_options.model; }
    std::optional<AnswerFailure> answer(const AnswerRequest& request,
                                        const AnswerListener& listener) override;

private:
    // Upstream messages may quote the key back; it never reaches a client or the log.
    std::string withoutKey(std::string text) const;
    AnswerFailure redacted(AnswerFailure failure) const;

    ForwarderOptions m_options;
    std::string m_schemeHostPort; // "https://api.openai.com"
    std::string m_basePath;       // "/v1"
    ServerLog& m_log;
    const StopSignal& m_stopping;
};

} // namespace devserver
