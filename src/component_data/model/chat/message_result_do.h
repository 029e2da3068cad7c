#pragma once

#include "gpt_detail_do.h"
#include "prompt_attachment_do.h"

#include <QList>
#include <QString>
#include <nlohmann/json.hpp>
#include <optional>

// One chat message: a question of the user or an answer of the service. An answer record always
// carries the whole text so far.
struct MessageResultDO {
    // Questions' ids begin with selfIdPrefix; answers carry the service's id.
    std::optional<QString> id{};
    std::optional<QString> role{};
    std::optional<QString> text{};
    std::optional<GptDetailDO> detail{};
    // Marks the selected row of a list; never read back.
    bool isSelected = false;
    // Free-form extras; a question's attachment lives under "code" and "file".
    nlohmann::ordered_json extension = nlohmann::ordered_json::object();

    static constexpr QStringView selfIdPrefix = u"__self__";
    // Appended to an answer that is still being written.
    static constexpr QChar cursor = u'\u258C';
    // How an answer ended that never got its finish reason, kept in `extension` under this key.

    static MessageResultDO fromJson(const nlohmann::ordered_json& json);
    nlohmann::ordered_json toJson() const;
    static QList<MessageResultDO> fromJsonList(const nlohmann::ordered_json& json);
    static nlohmann::ordered_json toJsonList(const QList<MessageResultDO>& list);
    QString toString() const;

    // A new question: the trimmed text, a fresh "__self__/<uuid>" id, created now (in
    // milliseconds) and the attachment copied into `extension`.
    static MessageResultDO fromMe(const QString& text, const PromptAttachmentDO& attachment);

    // Whether this is a question; a message without id counts as one.
    bool isFromMe() const;
    // How an answer that will never finish ended, kept in `extension`: "endedAs" is "stopped"
    // (the user stopped it or left the chat) or "interrupted" (the stream failed or ended before
    // a finish reason came), "endReason" the sentence the user was told. Finished and streaming
    // answers, and questions, carry neither.
    enum class EarlyEnd { stopped, interrupted };
    std::optional<EarlyEnd> earlyEnd() const;
    std::optional<QString> endReason() const;
    void setEarlyEnd(EarlyEnd end, const QString& reason = QString());

    // Whether the service marked the answer complete (a finish reason came).
    bool isFinished() const;
    // The text to show: an answer still being written (neither finished nor ended early) ends
    // in the cursor.
    QString displayText() const;
    // "刚刚", "HH:mm", "昨天HH:mm" or "MM-dd HH:mm", measured against now.
    QString time() const;
    // Whether the message was created at most 60 whole minutes from now.
    bool inLastHour() const;
    // The attachment the question was sent with, read from `extension`.
    PromptAttachmentDO attachment() const;

    friend bool operator==(const MessageResultDO& a, const MessageResultDO& b) {
        return a.id == b.id;
    }
};

size_t qHash(const MessageResultDO& message, size_t seed = 0);
