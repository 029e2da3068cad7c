/*
 * Holds one category as a plain value with optional fields, embedded in the assistants that belong
 * to it.
 */
#pragma once

#include <QString>
#include <nlohmann/json.hpp>
#include <optional>

// A category of assistants.
struct PromptCategoryDO {
    std::optional<qint64> id{};
    std::optional<QString> name{};
    std::optional<QString> description{};
    std::optional<QString> color{};

    static PromptCategoryDO fromJson(const nlohmann::ordered_json& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;

    // Only the id counts, so a renamed category still equals its earlier copy. Compare the fields
    // themselves to detect a change.
    friend bool operator==(const PromptCategoryDO& a, const PromptCategoryDO& b) {
        return a.id == b.id;
    }
};

size_t qHash(const PromptCategoryDO& category, size_t seed = 0);
