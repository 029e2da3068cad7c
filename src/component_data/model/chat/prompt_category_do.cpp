/*
 * Converts an assistant's category between JSON and its struct, keeping absent fields absent.
 * PromptDO reads its list of categories through this fromJson().
 */
#include "prompt_category_do.h"

#include "../json/record_reader.h"
#include "../json/record_writer.h"
#include "../record_hash.h"

using record_json::value;

PromptCategoryDO PromptCategoryDO::fromJson(const nlohmann::ordered_json& json) {
    const RecordReader r(json, "PromptCategoryDO");
    return {
        .id = r.integer("id"),
        .name = r.text("name"),
        .description = r.text("description"),
        .color = r.text("color"),
    };
}

nlohmann::ordered_json PromptCategoryDO::toJson() const {
    return {
        {"id", value(id)},
        {"name", value(name)},
        {"description", value(description)},
        {"color", value(color)},
    };
}

QString PromptCategoryDO::toString() const {
    return record_json::indentedText(toJson());
}

size_t qHash(const PromptCategoryDO& category, size_t seed) {
    // Follows operator==: categories with the same id fall together whatever their name or color.
    return qHashOfId(category.id, seed);
}
