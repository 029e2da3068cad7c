/*
 * Wraps the steps of an answer in the client's JSON, using an id, model name and creation time
 * fixed at construction so that all lines of one answer agree; each answer therefore needs its own
 * object.
 */
#include "answers/answer_lines.h"

#include "accounts/secrets.h"

namespace devserver {

AnswerLines::AnswerLines(std::string model, std::int64_t createdSeconds)
    : m_id("chatcmpl-" + randomHex(12))
    , m_model(std::move(model))
    , m_created(createdSeconds) {}

Json AnswerLines::message(const AnswerUpdate& update) const {
    // "content" holds only this step's addition, while "text" below holds the whole answer so far;
    // an empty finish reason becomes null.
    const Json choice{
        {"index", 0},
        {"message", Json{{"role", "assistant"}, {"content", update.delta}}},
        {"finish_reason", update.finishReason.empty() ? Json(nullptr) : Json(update.finishReason)}};
    const Json detail{
        {"id", m_id},       {"object", "chat.completion.chunk"}, {"created", m_created},
        {"model", m_model}, {"choices", Json::array({choice})},  {"usage", update.usage}};
    return Json{{"id", m_id}, {"role", "assistant"}, {"text", update.text}, {"detail", detail}};
}

std::string AnswerLines::line(const AnswerUpdate& update) const {
    return toJsonText(dataEnvelope(message(update))) + "\n";
}

std::string AnswerLines::errorLine(const AnswerFailure& failure) {
    return toJsonText(errorEnvelope(failure.code, failure.message)) + "\n";
}

} // namespace devserver
