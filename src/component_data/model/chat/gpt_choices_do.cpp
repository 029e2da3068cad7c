/*
 * Maps one answer choice between JSON and its struct. An absent field stays an empty optional,
 * which matters for finish_reason, since its mere presence is what GptDetailDO::isFinished() tests
 * in the first choice.
 */
#include "gpt_choices_do.h"

#include "../json/record_reader.h"
#include "../json/record_writer.h"

using record_json::value;

GptChoicesDO GptChoicesDO::fromJson(const nlohmann::ordered_json& json) {
    const RecordReader r(json, "GptChoicesDO");
    return {
        .index = r.integer("index"),
        .message = r.object("message"),
        .finishReason = r.text("finish_reason"),
    };
}

nlohmann::ordered_json GptChoicesDO::toJson() const {
    return {
        {"index", value(index)},
        {"message", value(message)},
        {"finish_reason", value(finishReason)},
    };
}

QString GptChoicesDO::toString() const {
    return record_json::indentedText(toJson());
}
