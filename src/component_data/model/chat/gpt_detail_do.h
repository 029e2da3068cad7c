#pragma once

#include "gpt_choices_do.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <nlohmann/json.hpp>
#include <optional>

// The model details the service attaches to an answer.
struct GptDetailDO {
    std::optional<QString> id{};
    std::optional<QString> object{};
    // Seconds from the service, milliseconds for questions; see createdDateTime().
    std::optional<qint64> created{};
    std::optional<QString> model{};
    std::optional<QList<GptChoicesDO>> choices{};
    // Kept exactly as the service sent it.
    std::optional<nlohmann::ordered_json> usage{};

    static GptDetailDO fromJson(const nlohmann::ordered_json& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;

    // `created` read with the seconds-or-milliseconds rule; now when absent.
    QDateTime createdDateTime() const;
    // Whether the first choice carries a finish reason, i.e. the answer is complete.
    bool isFinished() const;

    friend bool operator==(const GptDetailDO& a, const GptDetailDO& b) { return a.id == b.id; }
};

size_t qHash(const GptDetailDO& detail, size_t seed = 0);
