/*
 * Plain data record of an offered version; its fields are optional, so an absent value stays
 * distinct from 0 or empty text.
 */
#pragma once

#include <QString>
#include <nlohmann/json.hpp>
#include <optional>

// The newest version the service offers.
struct AppUpgradeDO {
    std::optional<QString> version{};
    // Read as a JSON integer, so true or false here makes fromJson throw.
    std::optional<qint64> force{};
    std::optional<qint64> urlType{};
    std::optional<QString> url{};
    std::optional<QString> platform{};
    std::optional<QString> content{};
    std::optional<QString> updatedAt{};

    static AppUpgradeDO fromJson(const nlohmann::ordered_json& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};
