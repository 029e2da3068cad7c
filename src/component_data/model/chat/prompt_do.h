#pragma once

#include "preset_message_do.h"
#include "prompt_category_do.h"

#include <QList>
#include <QString>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

struct SessionDO; // toSession(): include session_do.h to call it
struct PromptSessionCache;

// An assistant: a persona whose `content` goes with every question as the system prompt.
struct PromptDO {
    std::optional<qint64> id{};
    std::optional<QString> title{};
    std::optional<QString> description{};
    std::optional<QString> content{};
    std::optional<QString> createdAt{};
    std::optional<QString> updatedAt{};
    std::optional<QList<PromptCategoryDO>> categories{};
    std::optional<QString> type{};
    std::optional<qint64> usedCount{};
    std::optional<QString> image{};
    std::optional<QString> avatar{};
    std::optional<QList<PresetMessageDO>> presetMessages{};
    // Marks the selected row of a list; never read back.
    bool isSelected = false;

    // Assistant sessions have fixed ids from here up: the assistant's id plus this.
    static constexpr qint64 sessionIdBase = 100000;

    PromptDO();

    static PromptDO fromJson(const nlohmann::ordered_json& json);
    nlohmann::ordered_json toJson() const;
    static QList<PromptDO> fromJsonList(const nlohmann::ordered_json& json);
    static nlohmann::ordered_json toJsonList(const QList<PromptDO>& list);
    QString toString() const;

    // `avatar`, or the local placeholder picture.
    QString avatarOrPlaceholder() const;
    // `image`, or the same placeholder picture.
    QString imageOrPlaceholder() const;
    QList<PresetMessageDO> presetMessageList() const;

    // The lasting session of this assistant (id = id + sessionIdBase). Made and written to the
    // local store on the first call, then kept with this assistant. Copies of a PromptDO are the
    // same assistant and share what they keep. Fails for an assistant without id.
    SessionDO toSession() const;

    friend bool operator==(const PromptDO& a, const PromptDO& b) { return a.id == b.id; }

private:
    std::shared_ptr<PromptSessionCache> _sessionCache;
};

size_t qHash(const PromptDO& prompt, size_t seed = 0);
