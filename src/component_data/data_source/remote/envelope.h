#pragma once

#include "framework/json_variant.h"

#include <QByteArrayView>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

// The raw envelope of a plain post.
struct Bean {
    int code = 200;
    std::optional<Json> error;
    std::optional<QString> message;
    Json data;

    // The text to show: the error's message when there is one, else the envelope's message.
    std::optional<QString> displayMessage() const;
    QString toString() const;
};

// Reading the service's envelopes. Failures: BizException for errors the service reports,
// FormatFailure for bodies of the wrong shape.
namespace Envelope {

// The body as a JSON object; an empty body is an empty object.
Json parseBody(QByteArrayView body);

// Fails with the service's error unless its code is absent or 200. A 403 first calls `onExpired`
// (when given) and shows the message as a toast.
Json decode(Json body, const std::function<void()>& onExpired);

// The one record of the envelope ("data" object, or an empty object).
Json single(const Json& body);
// The records of the envelope ("data" list, one object, or none).
std::vector<Json> list(const Json& body);
Bean decodeBean(Json body, const std::function<void()>& onExpired);

} // namespace Envelope
