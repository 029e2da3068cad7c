/*
 * Builds the reply envelopes and turns them into text; ordered_json keeps keys in the order of
 * assignment, so "message" precedes "data" in a bean envelope.
 */
#include "core/envelope.h"

namespace devserver {

Json dataEnvelope(Json data) {
    Json envelope = Json::object();
    envelope["data"] = std::move(data);
    return envelope;
}

Json emptyEnvelope() {
    return Json::object();
}

Json beanEnvelope(const std::string& message, Json data) {
    Json envelope = Json::object();
    envelope["message"] = message;
    envelope["data"] = std::move(data);
    return envelope;
}

Json errorEnvelope(int code, const std::string& message) {
    Json error = Json::object();
    error["code"] = code;
    error["message"] = message;
    Json envelope = Json::object();
    envelope["error"] = std::move(error);
    return envelope;
}

std::string toJsonText(const Json& json) {
    // The -1 puts everything on one line, and false leaves Chinese text as UTF-8 instead of
    // escaping it.
    return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

} // namespace devserver
