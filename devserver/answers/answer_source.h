#pragma once

#include "core/envelope.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace devserver {

struct ChatTurn {
    std::string role; // "user" or "assistant"
    std::string content;
};

// What a creation asked for, so an answer source can lay the text out itself.
struct CreationBrief {
    std::string templateName;
    std::vector<std::pair<std::string, std::string>> fields; // label, value (filled ones only)
};

struct AnswerRequest {
    std::string question;
    std::string systemPrompt;
    std::vector<ChatTurn> context; // oldest first
    std::optional<CreationBrief> creation;
    bool streamed = true; // false: the caller waits for the whole answer, so nothing is paced
};

// One step of a growing answer.
struct AnswerUpdate {
    std::string text;         // the whole answer so far
    std::string delta;        // what this step added
    std::string finishReason; // empty until the last step
    Json usage;               // token figures on the last step, when known
};

struct AnswerFailure {
    int code;
    std::string message;
};

// Receives each step; false when the client has gone and the answer should stop.
using AnswerListener = std::function<bool(const AnswerUpdate&)>;

// Something that writes answers: the offline demo model or a forwarded chat-completions
// endpoint. Called from several HTTP worker threads at once.
class AnswerSource {
public:
    virtual ~AnswerSource() = default;
    virtual std::string modelName() const = 0;
    // Produces the answer step by step, the last step carrying a finish reason; returns a
    // failure when the answer cannot be completed (steps already given stay given).
    virtual std::optional<AnswerFailure> answer(const AnswerRequest& request,
                                                const AnswerListener& listener) = 0;
};

} // namespace devserver
