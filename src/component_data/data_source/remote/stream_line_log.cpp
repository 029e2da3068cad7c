#include "stream_line_log.h"

#include "component_data/data_source/remote/requester.h"
#include "framework/logger.h"

namespace {

const std::string* textOf(const Json& line) {
    if (!line.is_object())
        return nullptr;
    const auto data = line.find("data");
    if (data == line.end() || !data->is_object())
        return nullptr;
    const auto text = data->find("text");
    return text != data->end() && text->is_string() ? text->get_ptr<const std::string*>() : nullptr;
}

// The line with its text replaced by the part from `from` on.
Json withAddedText(const Json& line, const std::string& text, std::size_t from) {
    Json shown = Json::object();
    for (const auto& [key, value] : line.items()) {
        if (key != "data") {
            shown[key] = value;
            continue;
        }
        Json data = Json::object();
        for (const auto& [field, fieldValue] : value.items())
            if (field == "text")
                data["+text"] = text.substr(from);
            else
                data[field] = fieldValue;
        shown[key] = std::move(data);
    }
    return shown;
}

} // namespace

void StreamLineLog::log(const QByteArray& line, const Json& parsed) {
    const std::string* text = textOf(parsed);
    QString shown;
    if (text && !m_text.empty() && text->size() >= m_text.size() && text->starts_with(m_text))
        shown = QString::fromStdString(withAddedText(parsed, *text, m_text.size())
                                           .dump(-1, ' ', false, Json::error_handler_t::replace));
    else
        shown = QString::fromUtf8(line);
    if (text)
        m_text = *text;
    L::i(QStringLiteral("获取到流数据: ") + shown, lcHttp());
}
