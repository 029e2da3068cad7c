/*
 * Turns a creation template into what its form needs and turns the form's entries into request
 * values. A route argument becomes a template record, each text can be checked against a length
 * range, and the fields become one JSON object. The functions keep no state: what was entered is
 * read from the fields' controllers and option flags.
 */
#include "template_entry.h"

#include "component_data/model/endpoint/text_edit_controller.h"
#include "framework/failure.h"
#include "framework/json_variant.h"

#include <QJSValue>

QString lengthError(const WordRange& range, const QString& text) {
    // Counts UTF-16 units, so a character outside the basic plane, such as many emoji, counts as
    // two.
    const qint64 length = text.size();
    const bool tooShort = length < range.min;
    const bool tooLong = range.max > 0 && length > range.max;
    if (!tooShort && !tooLong)
        return {};
    // A range of 2 to 0 reads "2-∞" in the message, one of 2 to 5 reads "2-5".
    const QString upper = range.max > 0 ? QString::number(range.max) : QStringLiteral("∞");
    return QStringLiteral("请输入长度%1-%2的内容").arg(range.min).arg(upper);
}

bool isTextField(const CreationTemplateFieldDO& field) {
    const TemplateFieldType type = field.fieldType();
    return type == TemplateFieldType::input || type == TemplateFieldType::textarea;
}

Json creationFields(const CreationTemplateDO& creationTemplate) {
    Json fields = Json::object();
    for (const CreationTemplateFieldDO& field : creationTemplate.fieldList()) {
        const std::string key = field.id.value_or(QString()).toStdString();
        if (isTextField(field)) {
            fields[key] = field.controller()->text().toStdString();
            continue;
        }
        // Set before the search, so the key is present even when no option is selected.
        fields[key] = nullptr;
        for (const FieldOptionDO& option : field.optionList()) {
            if (option.isSelected) {
                fields[key] = option.value.toStdString();
                break;
            }
        }
    }
    return fields;
}

CreationTemplateDO templateFromArgument(const QVariant& argument) {
    // A value that went through a script arrives wrapped.
    if (argument.metaType() == QMetaType::fromType<QJSValue>())
        return templateFromArgument(argument.value<QJSValue>().toVariant());
    if (argument.metaType() == QMetaType::fromType<CreationTemplateDO>())
        return argument.value<CreationTemplateDO>();
    // An invalid variant, as a missing route argument gives, matches none of the types and ends in
    // the throw.
    if (argument.typeId() == QMetaType::QVariantMap)
        return CreationTemplateDO::fromJson(variantToJson(argument));
    throw FormatFailure(QStringLiteral("创作模板参数无效"));
}
