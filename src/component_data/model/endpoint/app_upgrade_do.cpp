/*
 * Converts an upgrade record between snake-case JSON and optional fields. A missing or null key
 * gives an empty optional, while a value of the wrong type under an integer key throws
 * FormatFailure.
 */
#include "app_upgrade_do.h"

#include "../json/record_reader.h"
#include "../json/record_writer.h"

using record_json::value;

AppUpgradeDO AppUpgradeDO::fromJson(const nlohmann::ordered_json& json) {
    const RecordReader r(json, "AppUpgradeDO");
    return {
        .version = r.text("version"),
        .force = r.integer("force"),
        .urlType = r.integer("url_type"),
        .url = r.text("url"),
        .platform = r.text("platform"),
        .content = r.text("content"),
        .updatedAt = r.text("updated_at"),
    };
}

// The keys must match those in fromJson, or a written record would not read back.
nlohmann::ordered_json AppUpgradeDO::toJson() const {
    return {
        {"version", value(version)},      {"force", value(force)},
        {"url_type", value(urlType)},     {"url", value(url)},
        {"platform", value(platform)},    {"content", value(content)},
        {"updated_at", value(updatedAt)},
    };
}

QString AppUpgradeDO::toString() const {
    return record_json::indentedText(toJson());
}
