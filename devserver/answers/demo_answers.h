#pragma once

#include "answers/answer_source.h"

#include <optional>
#include <string>

namespace devserver {

// What the demo model will say: a text, and possibly a failure once the text is out.
struct DemoScript {
    std::string text;
    std::optional<AnswerFailure> failure;
};

// Commands the demo model understands when a question starts with them.
//   /help     lists these commands
//   /echo     answers with the request it received (question, system prompt, context)
//   /long     a long answer (tens of kilobytes)
//   /error    half an answer, then a service error in the stream
//   /expired  a login-expired error (code 403) in the stream
// Any other question gets a Markdown showcase: headings, lists, a table, a quote and code
// in three languages (those named in the question first).
DemoScript demoScript(const AnswerRequest& request);

} // namespace devserver
