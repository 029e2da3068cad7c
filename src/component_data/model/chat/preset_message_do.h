/*
 * Holds a suggested opening message as a plain value whose fields may each be absent.
 */
#pragma once

#include <QList>
#include <QString>
#include <nlohmann/json.hpp>
#include <optional>

// A suggested opening message; `message` is what gets sent when the suggestion is picked.
struct PresetMessageDO {
    std::optional<qint64> id{};
    std::optional<QString> systemMessage{};
    std::optional<QString> message{};

    static PresetMessageDO fromJson(const nlohmann::ordered_json& json);
    nlohmann::ordered_json toJson() const;
    static QList<PresetMessageDO> fromJsonList(const nlohmann::ordered_json& json);
    static nlohmann::ordered_json toJsonList(const QList<PresetMessageDO>& list);
    QString toString() const;

    // Two suggestions with the same id are equal even if their texts differ, and two without an id
    // are equal as well.
    friend bool operator==(const PresetMessageDO& a, const PresetMessageDO& b) {
        return a.id == b.id;
    }
};

size_t qHash(const PresetMessageDO& message, size_t seed = 0);
