#pragma once

#include <QString>
#include <nlohmann/json.hpp>
#include <optional>

// The user's invitation statistics.
struct InviterDO {
    std::optional<qint64> userId{};
    std::optional<QString> inviterCode{};
    // How many users have entered this user's invitation code.
    std::optional<qint64> count{};

    static InviterDO fromJson(const nlohmann::ordered_json& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};
