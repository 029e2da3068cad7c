/*
 * Record of a text page; its time stamps are unparsed text, so code that needs dates must convert
 * them.
 */
#pragma once

#include <QString>
#include <nlohmann/json.hpp>
#include <optional>

// A text page of the service.
struct ContentDO {
    std::optional<QString> title{};
    std::optional<QString> content{};
    std::optional<QString> createdAt{};
    std::optional<QString> updatedAt{};

    static ContentDO fromJson(const nlohmann::ordered_json& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};
