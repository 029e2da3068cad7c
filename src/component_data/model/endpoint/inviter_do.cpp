/*
 * Converts invitation statistics between snake-case JSON and optional fields. The user id and
 * count must be JSON integers, so a quoted "5" throws FormatFailure, while a missing count stays
 * absent instead of becoming 0.
 */
#include "inviter_do.h"

#include "../json/record_reader.h"
#include "../json/record_writer.h"

using record_json::value;

InviterDO InviterDO::fromJson(const nlohmann::ordered_json& json) {
    const RecordReader r(json, "InviterDO");
    return {
        .userId = r.integer("user_id"),
        .inviterCode = r.text("inviter_code"),
        .count = r.integer("count"),
    };
}

nlohmann::ordered_json InviterDO::toJson() const {
    return {
        {"user_id", value(userId)},
        {"inviter_code", value(inviterCode)},
        {"count", value(count)},
    };
}

QString InviterDO::toString() const {
    return record_json::indentedText(toJson());
}
