/*
 * Converts suggested opening messages, singly or as lists, between JSON and their struct. The list
 * functions hand over to the shared record helpers, and toString() prints the JSON form, so a
 * field added to toJson() shows up there too.
 */
#include "preset_message_do.h"

#include "../json/record_reader.h"
#include "../json/record_writer.h"
#include "../record_hash.h"

using record_json::value;

PresetMessageDO PresetMessageDO::fromJson(const nlohmann::ordered_json& json) {
    const RecordReader r(json, "PresetMessageDO");
    return {
        .id = r.integer("id"),
        .systemMessage = r.text("system_message"),
        .message = r.text("message"),
    };
}

nlohmann::ordered_json PresetMessageDO::toJson() const {
    return {
        {"id", value(id)},
        {"system_message", value(systemMessage)},
        {"message", value(message)},
    };
}

QList<PresetMessageDO> PresetMessageDO::fromJsonList(const nlohmann::ordered_json& json) {
    return recordsFromJsonList<PresetMessageDO>(json);
}

nlohmann::ordered_json PresetMessageDO::toJsonList(const QList<PresetMessageDO>& list) {
    return recordsToJsonList(list);
}

QString PresetMessageDO::toString() const {
    return record_json::indentedText(toJson());
}

size_t qHash(const PresetMessageDO& message, size_t seed) {
    // Must cover no more than operator== compares, which is the id.
    return qHashOfId(message.id, seed);
}
