#pragma once

#include "answers/answer_source.h"
#include "content/templates.h"

namespace devserver {

// The request for writing a text from a template and the values entered for its fields
// (a JSON object from field id to value). Throws ServiceError when a required field has no
// value or `fields` is not an object.
AnswerRequest creationRequest(const CreationTemplate& source, const Json& fields);

} // namespace devserver
