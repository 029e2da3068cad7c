/*
 * Converts an uploaded picture's record to and from JSON; a missing or null url gives an empty
 * optional instead of an error.
 */
#include "image_do.h"

#include "../json/record_reader.h"
#include "../json/record_writer.h"

using record_json::value;

ImageDO ImageDO::fromJson(const nlohmann::ordered_json& json) {
    const RecordReader r(json, "ImageDO");
    return {.url = r.text("url")};
}

nlohmann::ordered_json ImageDO::toJson() const {
    // The inner braces form one key-value pair; without them the result would be a two-element
    // array.
    return {{"url", value(url)}};
}

QString ImageDO::toString() const {
    return record_json::indentedText(toJson());
}
