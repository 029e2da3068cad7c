#include "service_json.h"

namespace {

struct TooDeep {};

} // namespace

ServiceJson parseServiceJson(QByteArrayView text) {
    // The parser itself keeps its nesting on the heap; stopping it at the first object or list
    // past the bound means no deep value is ever built (or copied, or destroyed).
    const Json::parser_callback_t bound = [](int depth, Json::parse_event_t event, Json&) {
        const bool opens =
            event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start;
        if (opens && depth >= maxServiceJsonDepth)
            throw TooDeep{};
        return true;
    };
    ServiceJson parsed;
    try {
        parsed.value = Json::parse(text.begin(), text.end(), bound, false);
    } catch (const TooDeep&) {
        parsed.value = Json(Json::value_t::discarded);
        parsed.tooDeep = true;
    }
    return parsed;
}
