/*
 * Record holding one optional url, filled by fromJson and turned back into JSON by toJson.
 */
#pragma once

#include <QString>
#include <nlohmann/json.hpp>
#include <optional>

// An uploaded picture.
struct ImageDO {
    std::optional<QString> url{};

    static ImageDO fromJson(const nlohmann::ordered_json& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};
