#pragma once

#include "creation_template_field_do.h"

#include <QList>
#include <QString>
#include <nlohmann/json.hpp>
#include <optional>

// A writing template: a form whose filled-in fields the service turns into one text.
struct CreationTemplateDO {
    std::optional<qint64> id{};
    std::optional<QString> name{};
    std::optional<QString> description{};
    std::optional<QString> image{};
    std::optional<QList<CreationTemplateFieldDO>> fields{};
    std::optional<qint64> usedCount{};
    // Marks the selected row of a list; never read back.
    bool isSelected = false;

    static CreationTemplateDO fromJson(const nlohmann::ordered_json& json);
    nlohmann::ordered_json toJson() const;
    static QList<CreationTemplateDO> fromJsonList(const nlohmann::ordered_json& json);
    static nlohmann::ordered_json toJsonList(const QList<CreationTemplateDO>& list);
    QString toString() const;

    QList<CreationTemplateFieldDO> fieldList() const;
    // `image` unless absent or empty, else the local launcher picture.
    QString imageOrPlaceholder() const;

    friend bool operator==(const CreationTemplateDO& a, const CreationTemplateDO& b) {
        return a.id == b.id;
    }
};

size_t qHash(const CreationTemplateDO& creationTemplate, size_t seed = 0);
