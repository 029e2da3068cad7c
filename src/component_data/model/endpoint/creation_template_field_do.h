#pragma once

#include "../enums/template_field_type.h"
#include "field_option_do.h"

#include <QList>
#include <QString>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

class TextEditController;
struct TemplateFieldEntry;

// The smallest and largest length of a field's entry; 0 where the template gives none.
struct WordRange {
    qint64 min = 0;
    qint64 max = 0;
    friend bool operator==(const WordRange&, const WordRange&) = default;
};

// One input field of a writing template. Every value is read as text except `required`.
struct CreationTemplateFieldDO {
    std::optional<QString> id{};
    std::optional<QString> name{};
    std::optional<QString> type{};
    std::optional<bool> required{};
    std::optional<QString> maxLength{};
    std::optional<QString> minLength{};
    std::optional<QString> placeholder{};
    // The choices, separated by ",".
    std::optional<QString> options{};
    std::optional<QString> defaultValue{};

    CreationTemplateFieldDO();

    static CreationTemplateFieldDO fromJson(const nlohmann::ordered_json& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;

    // `type` as a field type; input for anything unknown.
    TemplateFieldType fieldType() const;
    // `placeholder`, or "请输入" and the name.
    QString hint() const;
    WordRange wordRange() const;

    // The entry's text, made at first use and kept with the field. Copies of a field are the
    // same field and share what they keep.
    TextEditController* controller() const;
    // `options` split at every "," (no trimming), those equal to `defaultValue` selected. Made at
    // first use and kept with the field, so the user's choices stay on the same objects.
    QList<FieldOptionDO>& optionList() const;

    friend bool operator==(const CreationTemplateFieldDO& a, const CreationTemplateFieldDO& b) {
        return a.id == b.id;
    }

private:
    std::shared_ptr<TemplateFieldEntry> _entry;
};

size_t qHash(const CreationTemplateFieldDO& field, size_t seed = 0);
