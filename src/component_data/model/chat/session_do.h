#pragma once

#include "prompt_do.h"

#include <QDateTime>
#include <QString>
#include <nlohmann/json.hpp>
#include <optional>

// The choices of SessionDO::newSession, all optional.
struct NewSessionOptions {
    // Taken from the local store's id counter when absent.
    std::optional<qint64> sessionId{};
    std::optional<PromptDO> systemPrompt{};
    QString title = QStringLiteral("聊天");
};

// A chat session, stored locally only (camel-case keys).
struct SessionDO {
    std::optional<qint64> id{};
    std::optional<QString> title{};
    // Last change, milliseconds since 1970-01-01 UTC.
    std::optional<qint64> updateAt{};
    // The session's assistant.
    std::optional<PromptDO> systemPrompt{};
    std::optional<QString> lastSendMessage{};
    std::optional<QString> lastReceiveMessage{};
    // Questions whose answer stream has ended.
    std::optional<qint64> messageCount{};
    // Kept and written back; nothing sets it.
    std::optional<QString> icon{};
    // Marks the selected row of a list; read as true only from a stored true.
    bool isSelected = false;

    static SessionDO fromJson(const nlohmann::ordered_json& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;

    // A fresh session updated now, e.g. newSession({.systemPrompt = assistant}).
    static SessionDO newSession(NewSessionOptions options = {});

    bool hasMessage() const { return messageCount && *messageCount > 0; }
    void incrementMessageCount() { messageCount = messageCount.value_or(0) + 1; }
    void setUpdateAt(const QDateTime& moment) { updateAt = moment.toMSecsSinceEpoch(); }
    // The assistant, made empty and kept when there is none.
    PromptDO& prompt();

    // The stored texts trimmed, "" when absent.
    QString lastSendMessageText() const;
    QString lastReceiveMessageText() const;
    // `updateAt` as "HH:mm" today, "昨天HH:mm" yesterday, "yyyy-MM-dd" last calendar year,
    // "MM-dd" otherwise.
    QString formattedTime() const;
    // The count (0 when absent), "99+" from 100 on.
    QString messageCountText() const;

    friend bool operator==(const SessionDO& a, const SessionDO& b) { return a.id == b.id; }
};

size_t qHash(const SessionDO& session, size_t seed = 0);
