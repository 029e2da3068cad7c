#pragma once

#include <QString>
#include <nlohmann/json.hpp>
#include <optional>

// The result of sending a login code. The program never shows, logs or stores `code`.
struct SmsCodeDO {
    std::optional<QString> code{};
    std::optional<qint64> interval{};

    static SmsCodeDO fromJson(const nlohmann::ordered_json& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};
