#pragma once

#include "answers/answer_source.h"

#include <functional>

namespace httplib {
struct Response;
}

namespace devserver {

class ServerLog;

struct AnswerStreamSetup {
    AnswerSource& source;
    ServerLog& log;
    std::int64_t createdSeconds;
    // Called with the last step once the answer has finished normally.
    std::function<void(const AnswerUpdate& last)> onFinished;
    bool gzip = false; // the body goes out gzip-compressed, each line flushed
};

// Answers with a chunked body of lines, one per step of the answer (see AnswerLines); a
// failure becomes a last line holding an error envelope.
void streamAnswer(httplib::Response& response, AnswerRequest request, AnswerStreamSetup setup);

// Runs the answer to its end and gives the final message, for callers that did not ask for
// a stream; a failure is thrown as ServiceError.
Json completeAnswer(const AnswerRequest& request, const AnswerStreamSetup& setup);

} // namespace devserver
