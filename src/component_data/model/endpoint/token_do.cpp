/*
 * Converts a login result between JSON and its record. The expiry must be a JSON integer, and any
 * absent value stays absent.
 */
#include "token_do.h"

#include "../json/record_reader.h"
#include "../json/record_writer.h"

using record_json::value;

TokenDO TokenDO::fromJson(const nlohmann::ordered_json& json) {
    const RecordReader r(json, "TokenDO");
    return {
        .accessToken = r.text("access_token"),
        .expireIn = r.integer("expire_in"),
        .type = r.text("type"),
    };
}

nlohmann::ordered_json TokenDO::toJson() const {
    return {
        {"access_token", value(accessToken)},
        {"expire_in", value(expireIn)},
        {"type", value(type)},
    };
}

// The text holds the access token in full, so it must not reach a log.
QString TokenDO::toString() const {
    return record_json::indentedText(toJson());
}
