/*
 * Turns a template and the form values entered for it into an AnswerRequest. creationRequest walks
 * the template's fields in their own order, reads each value as text through valueText, and
 * refuses the form at the first required field left empty. The filled fields end up twice in the
 * result: as lines of the question and as the creation brief.
 */
#include "answers/creation_prompt.h"

#include "core/request_params.h"

namespace devserver {

namespace {
std::string valueText(const Json& value) {
    if (value.is_null())
        return {};
    if (value.is_string())
        return trimmed(value.get<std::string>());
    if (value.is_array()) {
        // Several ticked choices, should a client send them all.
        std::string joined;
        for (const Json& item : value)
            joined += (joined.empty() ? "" : "、") + valueText(item);
        return joined;
    }
    // Numbers and booleans become their JSON text, so 3 gives "3" and true gives "true".
    return value.dump();
}
} // namespace

AnswerRequest creationRequest(const CreationTemplate& source, const Json& fields) {
    if (!fields.is_null() && !fields.is_object())
        throw ServiceError(ErrorCode::BadRequest, "参数 fields 应为对象");
    CreationBrief brief{source.name, {}};
    for (const TemplateField& field : source.fields) {
        // Null fields take the end iterator, so each value reads as empty and only a required
        // field makes the form fail.
        const auto found = fields.is_object() ? fields.find(field.id) : fields.end();
        const std::string value = found == fields.end() ? std::string() : valueText(*found);
        if (value.empty()) {
            if (field.required)
                throw ServiceError(ErrorCode::BadRequest, "请填写「" + field.name + "」");
            continue;
        }
        brief.fields.emplace_back(field.name, value);
    }

    AnswerRequest request;
    request.systemPrompt = "你是一名专业的中文写作助手。请根据用户填写的表单完成「" + source.name +
                           "」(" + source.description + "), 直接给出成稿, 使用 Markdown 排版。";
    request.question = "请完成一篇「" + source.name + "」。表单内容如下:\n";
    for (const auto& [label, value] : brief.fields)
        request.question += "- " + label + ": " + value + "\n";
    request.creation = std::move(brief);
    return request;
}

} // namespace devserver
