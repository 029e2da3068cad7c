/*
 * Turns a query or a JSON body into one JSON object and reads typed values from it. The optional
 * readers do the checking and converting: an absent or null key gives nullopt, and a value of the
 * wrong kind throws. The required readers call them and add only the refusal for a missing key.
 */
#include "core/request_params.h"

#include <httplib.h>

namespace devserver {

namespace {
// value() returns a reference, so an absent key needs a null that outlives the call.
const Json& nullJson() {
    static const Json value;
    return value;
}

ServiceError missing(const std::string& key) {
    return ServiceError(ErrorCode::BadRequest, "缺少参数: " + key);
}
} // namespace

std::string trimmed(const std::string& text) {
    const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && isSpace(text[begin]))
        ++begin;
    while (end > begin && isSpace(text[end - 1]))
        --end;
    return text.substr(begin, end - begin);
}

RequestParams RequestParams::fromQuery(const httplib::Request& request) {
    Json values = Json::object();
    // When a key is repeated in the query, the last value wins, as each assignment replaces the
    // one before.
    for (const auto& [key, value] : request.params)
        values[key] = value;
    return RequestParams(std::move(values));
}

RequestParams RequestParams::fromJsonBody(const httplib::Request& request) {
    if (trimmed(request.body).empty())
        return RequestParams(Json::object());
    // With exceptions switched off, parse() returns a discarded value for bad input, which is
    // turned into a refusal with code 400 here.
    Json values = Json::parse(request.body, nullptr, false);
    if (values.is_discarded())
        throw ServiceError(ErrorCode::BadRequest, "请求体不是有效的 JSON");
    if (!values.is_object())
        throw ServiceError(ErrorCode::BadRequest, "请求体应为 JSON 对象");
    return RequestParams(std::move(values));
}

bool RequestParams::has(const std::string& key) const {
    const auto found = m_values.find(key);
    return found != m_values.end() && !found->is_null();
}

const Json& RequestParams::value(const std::string& key) const {
    const auto found = m_values.find(key);
    return found == m_values.end() ? nullJson() : *found;
}

std::string RequestParams::requiredText(const std::string& key) const {
    // Text that is blank after trimming still counts as given and is returned as an empty string.
    if (auto text = optionalText(key))
        return *text;
    throw missing(key);
}

std::optional<std::string> RequestParams::optionalText(const std::string& key) const {
    const Json& found = value(key);
    if (found.is_null())
        return std::nullopt;
    if (found.is_string())
        return trimmed(found.get<std::string>());
    if (found.is_number())
        return found.dump();
    throw ServiceError(ErrorCode::BadRequest, "参数 " + key + " 应为文本");
}

std::int64_t RequestParams::requiredInteger(const std::string& key) const {
    if (auto number = optionalInteger(key))
        return *number;
    throw missing(key);
}

std::optional<std::int64_t> RequestParams::optionalInteger(const std::string& key) const {
    const Json& found = value(key);
    if (found.is_null())
        return std::nullopt;
    if (found.is_number_integer())
        return found.get<std::int64_t>();
    // Query parameters are always text.
    if (found.is_string()) {
        const std::string text = trimmed(found.get<std::string>());
        std::size_t used = 0;
        try {
            const long long number = std::stoll(text, &used);
            // stoll() stops at the first character that does not fit, so the whole text must have
            // been used: "12" uses 2 of 2, but "12a" uses 2 of 3 and is refused. Empty or
            // out-of-range text makes stoll() throw and ends in the same refusal.
            if (used == text.size())
                return number;
        } catch (const std::exception&) {
        }
    }
    throw ServiceError(ErrorCode::BadRequest, "参数 " + key + " 应为整数");
}

} // namespace devserver
