/*
 * Builds, stores and describes chat messages, both the user's questions and the service's answers.
 * The id prefix tells the two apart, and most display rules start from that. An answer is in one
 * of three states: finished by a finish reason in its detail, ended early by a mark in its
 * extension, or still being written. The extension is also where a question keeps its attachment,
 * so whatever goes into it is saved along with the message.
 */
#include "message_result_do.h"

#include "../clock.h"
#include "../json/record_reader.h"
#include "../json/record_writer.h"
#include "../record_hash.h"
#include "../time_stamp.h"

#include <QUuid>
#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>

using record_json::value;

MessageResultDO MessageResultDO::fromJson(const nlohmann::ordered_json& json) {
    const RecordReader r(json, "MessageResultDO");
    // The selection is reset on reading although toJson() writes it. An absent extension becomes
    // an empty object, so lookups and setEarlyEnd() have something to work on.
    return {
        .id = r.text("id"),
        .role = r.text("role"),
        .text = r.text("text"),
        .detail = r.record<GptDetailDO>("detail"),
        .isSelected = false,
        .extension = r.object("extension").value_or(nlohmann::ordered_json::object()),
    };
}

nlohmann::ordered_json MessageResultDO::toJson() const {
    return {
        {"id", value(id)},
        {"role", value(role)},
        {"text", value(text)},
        {"detail", value(detail)},
        {"isSelected", value(isSelected)},
        {"extension", value(extension)},
    };
}

QList<MessageResultDO> MessageResultDO::fromJsonList(const nlohmann::ordered_json& json) {
    return recordsFromJsonList<MessageResultDO>(json);
}

nlohmann::ordered_json MessageResultDO::toJsonList(const QList<MessageResultDO>& list) {
    return recordsToJsonList(list);
}

QString MessageResultDO::toString() const {
    return record_json::indentedText(toJson());
}

MessageResultDO MessageResultDO::fromMe(const QString& text, const PromptAttachmentDO& attachment) {
    MessageResultDO question;
    // The prefix is what isFromMe() looks for later; the random part keeps two questions with the
    // same text unequal, since equality goes by id.
    question.id =
        selfIdPrefix.toString() + u'/' + QUuid::createUuid().toString(QUuid::WithoutBraces);
    question.text = text.trimmed();
    // A question has no detail yet, so one is created just to carry the time that time() and
    // inLastHour() read.
    question.detail.emplace().created = Clock::nowMs();
    question.extension = attachment.toJson();
    return question;
}

bool MessageResultDO::isFromMe() const {
    // The id test comes first so that startsWith() is never called on an absent id.
    return !id || id->startsWith(selfIdPrefix);
}

namespace {
const char* const endedAsKey = "endedAs";
const char* const endReasonKey = "endReason";
} // namespace

std::optional<MessageResultDO::EarlyEnd> MessageResultDO::earlyEnd() const {
    // On a value that is not an object, find() returns end(), so an odd extension reads as "no
    // early end" and does not throw. A string other than the two known words gives the same
    // result.
    const auto at = extension.find(endedAsKey);
    if (at == extension.end() || !at->is_string())
        return std::nullopt;
    if (*at == "stopped")
        return EarlyEnd::stopped;
    if (*at == "interrupted")
        return EarlyEnd::interrupted;
    return std::nullopt;
}

std::optional<QString> MessageResultDO::endReason() const {
    const auto at = extension.find(endReasonKey);
    if (at == extension.end() || !at->is_string())
        return std::nullopt;
    return QString::fromStdString(at->get<std::string>());
}

void MessageResultDO::setEarlyEnd(EarlyEnd end, const QString& reason) {
    // Assigning by key to a JSON array, text or number would throw, so such a value is replaced by
    // an empty object first.
    if (!extension.is_object())
        extension = nlohmann::ordered_json::object();
    extension[endedAsKey] = end == EarlyEnd::stopped ? "stopped" : "interrupted";
    // An empty reason removes the one from an earlier call; otherwise the old sentence would stay
    // beside the new mark. Other keys of the extension are left alone.
    if (reason.isEmpty())
        extension.erase(endReasonKey);
    else
        extension[endReasonKey] = reason.toStdString();
}

bool MessageResultDO::isFinished() const {
    return detail && detail->isFinished();
}

QString MessageResultDO::displayText() const {
    QString shown = text.value_or(QString());
    // All three conditions are needed: a question never gets the cursor, and an answer loses it
    // once it is finished or marked as ended early. An unfinished answer without text shows the
    // cursor alone.
    if (!isFromMe() && !isFinished() && !earlyEnd())
        shown += cursor;
    return shown;
}

QString MessageResultDO::time() const {
    const QDateTime created = dateTimeOfStamp(detail ? detail->created : std::nullopt);
    const QDateTime now = Clock::now();
    // Under three minutes in either direction counts as just now, so a service clock slightly
    // ahead of the local one does no harm: 179,999 ms gives this text, 180,000 ms goes on to the
    // day rules.
    if (std::llabs(created.msecsTo(now)) < 180 * 1000)
        return QStringLiteral("刚刚");
    switch (daysBefore(created, now)) {
    case 0:
        return created.toString(QStringLiteral("HH:mm"));
    case 1:
        return QStringLiteral("昨天") + created.toString(QStringLiteral("HH:mm"));
    default:
        return created.toString(QStringLiteral("MM-dd HH:mm"));
    }
}

bool MessageResultDO::inLastHour() const {
    const QDateTime created = dateTimeOfStamp(detail ? detail->created : std::nullopt);
    // The division drops the seconds: a message 60 min 59 s old gives 60 and still counts, one of
    // 61 min does not. The absolute value treats times ahead of the local clock alike.
    const qint64 minutes = std::llabs(created.msecsTo(Clock::now())) / (60 * 1000);
    return minutes <= 60;
}

PromptAttachmentDO MessageResultDO::attachment() const {
    // Reads the same "code" and "file" keys that fromMe() stored; other entries in the extension
    // are not asked for.
    return PromptAttachmentDO::fromJson(extension);
}

size_t qHash(const MessageResultDO& message, size_t seed) {
    return qHashOfId(message.id, seed);
}
