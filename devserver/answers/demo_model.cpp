/*
 * Plays a DemoScript to a listener as a growing text. answer cuts the text into pieces, waits the
 * pace between them and passes on the whole text so far with each new piece. A script that ends in
 * a failure returns it after its last piece; otherwise the last step carries the finish reason and
 * usage.
 */
#include "answers/demo_model.h"

#include "answers/demo_answers.h"
#include "answers/text_pieces.h"
#include "core/stop_signal.h"

namespace devserver {

namespace {
// Keeps a long answer's whole-text stream to a bounded number of lines.
constexpr std::size_t maxSteps = 2000;
} // namespace

DemoModel::DemoModel(std::chrono::milliseconds pace, const StopSignal& stopping)
    : m_pace(pace)
    , m_stopping(stopping) {}

std::optional<AnswerFailure> DemoModel::answer(const AnswerRequest& request,
                                               const AnswerListener& listener) {
    const DemoScript script = demoScript(request);
    // The pieces are views into script.text, so script must live until the loop ends.
    const std::vector<std::string_view> pieces = splitIntoPieces(script.text, maxSteps);
    AnswerUpdate update;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        // The first piece goes out at once, and an unstreamed request or a zero pace skips the
        // waits. A true result from waitFor ends the answer as a shutdown.
        if (i > 0 && request.streamed && m_pace.count() > 0 && m_stopping.waitFor(m_pace))
            return AnswerFailure{503, "开发服务正在关闭"};
        update.text += pieces[i];
        update.delta = std::string(pieces[i]);
        if (i + 1 == pieces.size() && !script.failure) {
            update.finishReason = "stop";
            const std::int64_t prompt =
                roughTokenCount(request.question) + roughTokenCount(request.systemPrompt);
            const std::int64_t completion = roughTokenCount(update.text);
            update.usage = Json{{"prompt_tokens", prompt},
                                {"completion_tokens", completion},
                                {"total_tokens", prompt + completion}};
        }
        if (!listener(update))
            return std::nullopt; // the client has gone; nobody to tell
    }
    return script.failure;
}

} // namespace devserver
