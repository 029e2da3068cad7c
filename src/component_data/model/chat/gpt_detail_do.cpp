/*
 * Maps an answer's details between JSON and their struct and derives two facts from them: the
 * creation time and whether the answer is complete. The nested choices are read by their own
 * fromJson(), and toString() prints what toJson() builds.
 */
#include "gpt_detail_do.h"

#include "../json/record_reader.h"
#include "../json/record_writer.h"
#include "../record_hash.h"
#include "../time_stamp.h"

using record_json::value;

GptDetailDO GptDetailDO::fromJson(const nlohmann::ordered_json& json) {
    const RecordReader r(json, "GptDetailDO");
    return {
        .id = r.text("id"),
        .object = r.text("object"),
        .created = r.integer("created"),
        .model = r.text("model"),
        .choices = r.records<GptChoicesDO>("choices"),
        .usage = r.object("usage"),
    };
}

nlohmann::ordered_json GptDetailDO::toJson() const {
    return {
        {"id", value(id)},       {"object", value(object)},   {"created", value(created)},
        {"model", value(model)}, {"choices", value(choices)}, {"usage", value(usage)},
    };
}

QString GptDetailDO::toString() const {
    return record_json::indentedText(toJson());
}

QDateTime GptDetailDO::createdDateTime() const {
    return dateTimeOfStamp(created);
}

bool GptDetailDO::isFinished() const {
    // The order guards each step: first() needs a non-empty list. Absent or empty choices
    // therefore count as unfinished.
    return choices && !choices->isEmpty() && choices->first().finishReason.has_value();
}

size_t qHash(const GptDetailDO& detail, size_t seed) {
    // Hashes the id alone because operator== compares the id alone; equal records must have equal
    // hashes.
    return qHashOfId(detail.id, seed);
}
