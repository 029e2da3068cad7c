/*
 * Reads a form field from JSON and keeps the user's entry beside it in a shared
 * TemplateFieldEntry. The JSON values stay mostly text; the field type, length range and choices
 * are worked out from them on request. The controller and the choice list are made once and then
 * reused, so changing options or defaultValue afterwards does not alter a list already made.
 */
#include "creation_template_field_do.h"

#include "../json/record_reader.h"
#include "../json/record_writer.h"
#include "../record_hash.h"
#include "text_edit_controller.h"

using record_json::value;

// What a field keeps besides its fields: the user's entry.
struct TemplateFieldEntry {
    // Owned here: the pointer given out by controller() is valid while some field sharing this
    // entry lives.
    std::unique_ptr<TextEditController> controller;
    // Absent until optionList first runs. An empty list, in contrast, means the choices were
    // worked out and there are none.
    std::optional<QList<FieldOptionDO>> options;
};

// The entry exists from construction, not from first use, so copies made before anything is typed
// share it as well.
CreationTemplateFieldDO::CreationTemplateFieldDO()
    : _entry(std::make_shared<TemplateFieldEntry>()) {}

CreationTemplateFieldDO CreationTemplateFieldDO::fromJson(const nlohmann::ordered_json& json) {
    const RecordReader r(json, "CreationTemplateFieldDO");
    // Filled member by member, since a type with its own constructor cannot take the designated
    // initializers used for the plain records.
    CreationTemplateFieldDO field;
    field.id = r.text("id");
    field.name = r.text("name");
    field.type = r.text("type");
    field.required = r.boolean("required");
    field.maxLength = r.text("max_length");
    field.minLength = r.text("min_length");
    field.placeholder = r.text("placeholder");
    field.options = r.text("options");
    field.defaultValue = r.text("default_value");
    return field;
}

nlohmann::ordered_json CreationTemplateFieldDO::toJson() const {
    return {
        {"id", value(id)},
        {"name", value(name)},
        {"type", value(type)},
        {"required", value(required)},
        {"max_length", value(maxLength)},
        {"min_length", value(minLength)},
        {"placeholder", value(placeholder)},
        {"options", value(options)},
        {"default_value", value(defaultValue)},
    };
}

QString CreationTemplateFieldDO::toString() const {
    return record_json::indentedText(toJson());
}

TemplateFieldType CreationTemplateFieldDO::fieldType() const {
    // The comparisons are case-sensitive and an absent type equals none of these names, so both
    // "Select" and a missing type end up as input.
    if (type == QStringLiteral("textarea"))
        return TemplateFieldType::textarea;
    if (type == QStringLiteral("select"))
        return TemplateFieldType::select;
    if (type == QStringLiteral("checkbox"))
        return TemplateFieldType::checkbox;
    if (type == QStringLiteral("radio"))
        return TemplateFieldType::radio;
    return TemplateFieldType::input;
}

QString CreationTemplateFieldDO::hint() const {
    // An empty placeholder counts as given. Only an absent one is built from the name: "标题" gives
    // "请输入标题".
    if (placeholder)
        return *placeholder;
    return QStringLiteral("请输入") + name.value_or(QString());
}

WordRange CreationTemplateFieldDO::wordRange() const {
    // Text that is absent, not a whole number or beyond 64 bits becomes 0: "200" gives 200, "20.5"
    // gives 0. Negative numbers pass through, and min is not compared with max.
    const auto wholeNumber = [](const std::optional<QString>& text) -> qint64 {
        bool ok = false;
        const qint64 number = text ? text->toLongLong(&ok) : 0;
        return ok ? number : 0;
    };
    return {.min = wholeNumber(minLength), .max = wholeNumber(maxLength)};
}

TextEditController* CreationTemplateFieldDO::controller() const {
    if (!_entry->controller)
        _entry->controller = std::make_unique<TextEditController>();
    return _entry->controller.get();
}

QList<FieldOptionDO>& CreationTemplateFieldDO::optionList() const {
    if (!_entry->options) {
        QList<FieldOptionDO> list;
        // Absent options leave the list empty. Options "a,b,,b" with default "b" give four
        // choices, a, b, an empty one and b, with both b selected; an absent default selects none.
        if (options) {
            for (const QString& piece : options->split(u','))
                list.append({.value = piece, .isSelected = piece == defaultValue});
        }
        _entry->options = std::move(list);
    }
    return *_entry->options;
}

// Follows operator==, which looks only at the id.
size_t qHash(const CreationTemplateFieldDO& field, size_t seed) {
    return qHashOfId(field.id, seed);
}
