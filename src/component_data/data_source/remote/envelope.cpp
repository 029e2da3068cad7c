/*
 * Takes a response apart in stages: parseBody() makes a JSON object of the bytes, decode() throws
 * on service errors, and single() or list() extracts the data. decode() lets an error through when
 * it is no object, has no code or has code 200; single() and list() then throw on whatever
 * non-null error is left. Service errors surface as BizException, malformed responses as
 * FormatFailure. decodeBean() calls decode() itself, so it takes the parsed body directly.
 */
#include "envelope.h"

#include "component_data/data_source/remote/service_json.h"
#include "framework/failure.h"
#include "framework/toasts.h"

namespace {

// Makes codes comparable whether sent as number or text: 403 and "403" both give 403, where dump()
// alone would leave quotes around the second.
QString textOf(const Json& value) {
    if (value.is_string())
        return QString::fromStdString(value.get_ref<const std::string&>());
    return QString::fromStdString(value.dump());
}

// contains() comes first because operator[] on a const Json is undefined for a missing key.
bool hasError(const Json& body) {
    return body.contains("error") && !body["error"].is_null();
}

// The error's message: text, or "error" when absent.
QString errorMessage(const Json& error) {
    if (!error.is_object() || !error.contains("message") || error["message"].is_null())
        return QStringLiteral("error");
    if (!error["message"].is_string())
        throw FormatFailure(QStringLiteral("error.message 不是文本"));
    return textOf(error["message"]);
}

// Copes with errors that are not objects: {"error":"x"} throws with code "null" and message
// "error".
[[noreturn]] void failWithError(const Json& body) {
    const Json& error = body["error"];
    const bool hasCode = error.is_object() && error.contains("code") && !error["code"].is_null();
    throw BizException(hasCode ? textOf(error["code"]) : QStringLiteral("null"),
                       errorMessage(error));
}

} // namespace

std::optional<QString> Bean::displayMessage() const {
    if (error && error->is_object() && error->contains("message") &&
        (*error)["message"].is_string())
        return textOf((*error)["message"]);
    return message;
}

QString Bean::toString() const {
    Json out = Json::object();
    out["code"] = code;
    out["error"] = error.value_or(nullptr);
    out["message"] = message ? Json(message->toStdString()) : Json(nullptr);
    out["data"] = data;
    return QString::fromStdString(out.dump(2));
}

namespace Envelope {

Json parseBody(QByteArrayView body) {
    // An empty body counts as {}, which single() turns into an empty object and list() into an
    // empty list.
    if (body.trimmed().isEmpty())
        return Json::object();
    ServiceJson parsed = parseServiceJson(body);
    if (parsed.tooDeep)
        throw FormatFailure(QStringLiteral("响应的 JSON 嵌套超过 %1 层").arg(maxServiceJsonDepth));
    if (!parsed.ok())
        throw FormatFailure(QStringLiteral("响应不是有效的 JSON"));
    if (!parsed.value.is_object())
        throw FormatFailure(QStringLiteral("响应不是 JSON 对象"));
    return std::move(parsed.value);
}

Json decode(Json body, const std::function<void()>& onExpired) {
    if (!hasError(body) || !body["error"].is_object())
        return body;
    const Json& error = body["error"];
    if (!error.contains("code") || error["code"].is_null())
        return body;
    const QString code = textOf(error["code"]);
    if (code == QLatin1String("200"))
        return body;
    // Read before the 403 branch: a message that is not text throws here, and then neither the
    // callback nor the toast runs.
    const QString message = errorMessage(error);
    if (code == QLatin1String("403")) {
        if (onExpired)
            onExpired();
        Toasts::instance()->show(message);
    }
    throw BizException(code, message);
}

Json single(const Json& body) {
    if (hasError(body))
        failWithError(body);
    if (!body.contains("data") || body["data"].is_null())
        return Json::object();
    const Json& data = body["data"];
    // An empty list is accepted as an object without fields: [] gives {}, while [1] throws.
    if (data.is_array()) {
        if (!data.empty())
            throw FormatFailure(QStringLiteral("data 应为对象, 却是非空列表"));
        return Json::object();
    }
    if (!data.is_object())
        throw FormatFailure(QStringLiteral("data 不是 JSON 对象"));
    return data;
}

std::vector<Json> list(const Json& body) {
    if (hasError(body))
        failWithError(body);
    if (!body.contains("data") || body["data"].is_null())
        return {};
    const Json& data = body["data"];
    // A lone object is treated as a list of one.
    if (data.is_object())
        return {data};
    if (!data.is_array())
        throw FormatFailure(QStringLiteral("data 不是列表"));
    std::vector<Json> items;
    items.reserve(data.size());
    for (const Json& item : data) {
        // One element of the wrong kind fails the whole list; none is skipped.
        if (!item.is_object())
            throw FormatFailure(QStringLiteral("data 列表的元素不是 JSON 对象"));
        items.push_back(item);
    }
    return items;
}

Bean decodeBean(Json body, const std::function<void()>& onExpired) {
    body = decode(std::move(body), onExpired);
    Bean bean;
    if (body.contains("message") && !body["message"].is_null())
        bean.message = textOf(body["message"]);
    // Absent data becomes null. value() throws on anything but an object, which parseBody()
    // guarantees.
    bean.data = body.value("data", Json());
    return bean;
}

} // namespace Envelope
