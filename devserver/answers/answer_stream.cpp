#include "answers/answer_stream.h"

#include "answers/answer_lines.h"
#include "core/server_log.h"

#include <httplib.h>

#include <memory>

namespace devserver {

void streamAnswer(httplib::Response& response, AnswerRequest request, AnswerStreamSetup setup) {
    response.set_header("Cache-Control", "no-cache");
    // A proxy in front (nginx reads this header) passes each line on as it comes instead of
    // filling its buffers first, which, with compression on, would hold back the start of the
    // answer for seconds.
    response.set_header("X-Accel-Buffering", "no");
    // One JSON object per line; the client reads lines, not server-sent events.
    auto shared = std::make_shared<std::pair<AnswerRequest, AnswerStreamSetup>>(std::move(request),
                                                                                std::move(setup));
    response.set_chunked_content_provider(
        "application/x-ndjson; charset=utf-8", [shared](std::size_t, httplib::DataSink& sink) {
            const AnswerRequest& request = shared->first;
            const AnswerStreamSetup& setup = shared->second;
            const AnswerLines lines(setup.source.modelName(), setup.createdSeconds);
            AnswerUpdate last;
            bool clientGone = false;
            const std::optional<AnswerFailure> failure =
                setup.source.answer(request, [&](const AnswerUpdate& update) {
                    last = update;
                    const std::string line = lines.line(update);
                    clientGone = !sink.write(line.data(), line.size());
                    return !clientGone;
                });
            if (clientGone) {
                setup.log.info("answer " + lines.id() + " stopped: the client went away");
                return false;
            }
            if (failure) {
                setup.log.warning("answer " + lines.id() + " failed (" +
                                  std::to_string(failure->code) + "): " + failure->message);
                const std::string line = AnswerLines::errorLine(*failure);
                sink.write(line.data(), line.size());
            } else {
                setup.log.info("answer " + lines.id() + " finished (" + last.finishReason + ", " +
                               std::to_string(last.text.size()) + " bytes)");
                if (setup.onFinished)
                    setup.onFinished(last);
            }
            sink.done();
            return true;
        });
}

Json completeAnswer(const AnswerRequest& request, const AnswerStreamSetup& setup) {
    const AnswerLines lines(setup.source.modelName(), setup.createdSeconds);
    AnswerUpdate last;
    const std::optional<AnswerFailure> failure =
        setup.source.answer(request, [&](const AnswerUpdate& update) {
            last = update;
            return true;
        });
    if (failure)
        throw ServiceError(failure->code, failure->message);
    if (setup.onFinished)
        setup.onFinished(last);
    return lines.message(last);
}

} // namespace devserver
