/*
 * Converts writing templates, singly or as lists, between JSON and records that carry their form
 * fields along. The accessors replace absent fields with an empty list and a missing picture with
 * a local one.
 */
#include "creation_template_do.h"

#include "../json/record_reader.h"
#include "../json/record_writer.h"
#include "../record_hash.h"

using record_json::value;

CreationTemplateDO CreationTemplateDO::fromJson(const nlohmann::ordered_json& json) {
    const RecordReader r(json, "CreationTemplateDO");
    return {
        .id = r.integer("id"),
        .name = r.text("name"),
        .description = r.text("description"),
        .image = r.text("image"),
        .fields = r.records<CreationTemplateFieldDO>("fields"),
        .usedCount = r.integer("used_count"),
        .isSelected = false,
    };
}

// Writes isSelected as well, but fromJson starts it at false, so a template saved as selected
// comes back unselected.
nlohmann::ordered_json CreationTemplateDO::toJson() const {
    return {
        {"id", value(id)},
        {"name", value(name)},
        {"description", value(description)},
        {"image", value(image)},
        {"fields", value(fields)},
        {"used_count", value(usedCount)},
        {"isSelected", value(isSelected)},
    };
}

QList<CreationTemplateDO> CreationTemplateDO::fromJsonList(const nlohmann::ordered_json& json) {
    return recordsFromJsonList<CreationTemplateDO>(json);
}

nlohmann::ordered_json CreationTemplateDO::toJsonList(const QList<CreationTemplateDO>& list) {
    return recordsToJsonList(list);
}

QString CreationTemplateDO::toString() const {
    return record_json::indentedText(toJson());
}

// The list is a copy, yet its fields share their entries with those held here, so text typed
// through the copy reaches this template too.
QList<CreationTemplateFieldDO> CreationTemplateDO::fieldList() const {
    return fields.value_or(QList<CreationTemplateFieldDO>());
}

QString CreationTemplateDO::imageOrPlaceholder() const {
    // An empty text counts as no picture, just like an absent image.
    if (image && !image->isEmpty())
        return *image;
    return QStringLiteral("assets/images/ic_launcher.png");
}

// Uses the id alone to agree with operator==; templates without an id are equal and hash alike.
size_t qHash(const CreationTemplateDO& creationTemplate, size_t seed) {
    return qHashOfId(creationTemplate.id, seed);
}
