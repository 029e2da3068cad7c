/*
 * Converts a text page between JSON and its record. The time stamps stay text as received, so
 * nothing here checks or parses a date, and an absent or null key gives an empty optional.
 */
#include "content_do.h"

#include "../json/record_reader.h"
#include "../json/record_writer.h"

using record_json::value;

ContentDO ContentDO::fromJson(const nlohmann::ordered_json& json) {
    const RecordReader r(json, "ContentDO");
    return {
        .title = r.text("title"),
        .content = r.text("content"),
        .createdAt = r.text("created_at"),
        .updatedAt = r.text("updated_at"),
    };
}

nlohmann::ordered_json ContentDO::toJson() const {
    return {
        {"title", value(title)},
        {"content", value(content)},
        {"created_at", value(createdAt)},
        {"updated_at", value(updatedAt)},
    };
}

QString ContentDO::toString() const {
    return record_json::indentedText(toJson());
}
