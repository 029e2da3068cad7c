#pragma once

#include "core/envelope.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace devserver {

struct TemplateField {
    std::string id;
    std::string name;
    std::optional<std::string> type; // none: a single-line text field
    bool required = false;
    std::optional<std::string> minLength;
    std::optional<std::string> maxLength;
    std::optional<std::string> placeholder;
    std::optional<std::string> options; // choices separated by ","
    std::optional<std::string> defaultValue;
};

struct CreationTemplate {
    std::int64_t id = 0;
    std::string name;
    std::string description;
    int badge = -1; // -1: no picture (the client shows its own icon)
    std::int64_t usedCount = 0;
    std::vector<TemplateField> fields;
};

// The writing templates. Together their fields use every field type (single line, multi
// line, drop-down, check boxes, radio buttons) and a type the client does not know; one
// template sets no length limits.
const std::vector<CreationTemplate>& creationTemplates();
const CreationTemplate* findTemplate(std::int64_t id);
Json templateList(const std::string& origin);

} // namespace devserver
