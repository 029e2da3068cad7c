#pragma once

#include <QString>
#include <nlohmann/json.hpp>
#include <optional>

// One choice of the model's answer. Only the first choice's finish reason is used: its presence
// marks a finished answer. Compared by identity, so no operator==.
struct GptChoicesDO {
    std::optional<qint64> index{};
    // Kept exactly as the service sent it.
    std::optional<nlohmann::ordered_json> message{};
    std::optional<QString> finishReason{};

    static GptChoicesDO fromJson(const nlohmann::ordered_json& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};
