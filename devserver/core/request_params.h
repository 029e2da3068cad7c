#pragma once

#include "core/envelope.h"

#include <cstdint>
#include <optional>
#include <string>

namespace httplib {
struct Request;
}

namespace devserver {

// The parameters of one request, from its query (GET) or its JSON body (POST). Failed
// checks throw a ServiceError with code 400 that names the parameter.
class RequestParams {
public:
    static RequestParams fromQuery(const httplib::Request& request);
    // An empty body counts as an empty object; anything but a JSON object is refused.
    static RequestParams fromJsonBody(const httplib::Request& request);

    bool has(const std::string& key) const; // present and not null
    const Json& value(const std::string& key) const;

    // Text with surrounding white space removed; numbers are taken in their text form.
    std::string requiredText(const std::string& key) const;
    std::optional<std::string> optionalText(const std::string& key) const;
    std::int64_t requiredInteger(const std::string& key) const;
    std::optional<std::int64_t> optionalInteger(const std::string& key) const;

    const Json& all() const { return m_values; }

private:
    explicit RequestParams(Json values)
        : m_values(std::move(values)) {}
    Json m_values;
};

std::string trimmed(const std::string& text);

} // namespace devserver
