/*
 * Runs an answer source and delivers its steps as a chunked body of lines or as one final message.
 * streamAnswer only sets headers and installs a content provider; the source runs inside that
 * provider, when httplib writes the body after the handler has returned. completeAnswer runs the
 * source directly and returns its last step. In both, `onFinished` is called only when the source
 * reported no failure.
 */
#include "answers/answer_stream.h"

#include "answers/answer_lines.h"
#include "core/gzip_writer.h"
#include "core/server_log.h"

#include <httplib.h>

#include <memory>
#include <optional>

namespace devserver {

void streamAnswer(httplib::Response& response, AnswerRequest request, AnswerStreamSetup setup) {
    response.set_header("Cache-Control", "no-cache");
    // A proxy in front (nginx reads this header) passes each line on as it comes instead of
    // filling its buffers first, which, with compression on, would hold back the start of the
    // answer for seconds.
    response.set_header("X-Accel-Buffering", "no");
    if (setup.gzip)
        response.set_header("Content-Encoding", "gzip");
    // One JSON object per line; the client reads lines, not server-sent events.
    auto shared = std::make_shared<std::pair<AnswerRequest, AnswerStreamSetup>>(std::move(request),
                                                                                std::move(setup));
    response.set_chunked_content_provider(
        "application/x-ndjson; charset=utf-8", [shared](std::size_t, httplib::DataSink& sink) {
            const AnswerRequest& request = shared->first;
            const AnswerStreamSetup& setup = shared->second;
            const AnswerLines lines(setup.source.modelName(), setup.createdSeconds);
            std::optional<GzipWriter> gzip;
            if (setup.gzip)
                gzip.emplace();
            std::size_t sent = 0; // bytes as they went out, compressed or not
            // One gzip stream spans the whole body, so the last send must pass `end` as true to
            // close it.
            const auto send = [&](const std::string& line, bool end) {
                const std::string bytes = !gzip ? line : end ? gzip->end(line) : gzip->piece(line);
                sent += bytes.size();
                return sink.write(bytes.data(), bytes.size());
            };
            AnswerUpdate last;
            bool clientGone = false;
            const std::optional<AnswerFailure> failure =
                setup.source.answer(request, [&](const AnswerUpdate& update) {
                    last = update;
                    clientGone = !send(lines.line(update), false);
                    return !clientGone;
                });
            // Tested before `failure`, because a source stopped by the listener may return either
            // result; an abandoned answer is neither reported as failed nor counted. Returning
            // false makes httplib drop the connection.
            if (clientGone) {
                setup.log.info("answer " + lines.id() + " stopped: the client went away");
                return false;
            }
            if (failure) {
                // The headers have already gone out, so the failure can only be told inside the
                // body, as its last line.
                setup.log.warning("answer " + lines.id() + " failed (" +
                                  std::to_string(failure->code) + "): " + failure->message);
                send(AnswerLines::errorLine(*failure), true);
            } else {
                // There is no text left to send; the empty piece just closes the gzip stream.
                send({}, true);
                setup.log.info("answer " + lines.id() + " finished (" + last.finishReason + ", " +
                               std::to_string(last.text.size()) + " bytes; " +
                               std::to_string(sent) + " bytes sent" + (gzip ? " gzip" : "") + ")");
                if (setup.onFinished)
                    setup.onFinished(last);
            }
            // Without this, httplib would call the provider again and the answer would start over.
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
    // Nothing has been sent yet, so here the failure can be thrown.
    if (failure)
        throw ServiceError(failure->code, failure->message);
    if (setup.onFinished)
        setup.onFinished(last);
    return lines.message(last);
}

} // namespace devserver
