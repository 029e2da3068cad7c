#pragma once

#include <QString>
#include <nlohmann/json.hpp>
#include <optional>

// The result of a login. Kept only in the platform's credential store, never logged.
struct TokenDO {
    std::optional<QString> accessToken{};
    std::optional<qint64> expireIn{};
    std::optional<QString> type{};

    static TokenDO fromJson(const nlohmann::ordered_json& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;

    // True for an existing account; any other type is a newly created one.
    bool isLogin() const { return type == QStringLiteral("login"); }
};
