/*
 * Creates, stores and describes chat sessions. newSession() fills a fresh one, taking a fixed id
 * from the caller or a generated one from the store hooks, but does not save it;
 * PromptDO::toSession() does that for assistants. The text functions turn the optional fields into
 * something a list can show, with a fallback for each absent value.
 */
#include "session_do.h"

#include "../clock.h"
#include "../json/record_reader.h"
#include "../json/record_writer.h"
#include "../record_hash.h"
#include "../time_stamp.h"
#include "session_store_hooks.h"

using record_json::value;

SessionDO SessionDO::fromJson(const nlohmann::ordered_json& json) {
    const RecordReader r(json, "SessionDO");
    // Unlike messages and assistants, a session gets its selection back from JSON.
    return {
        .id = r.integer("id"),
        .title = r.text("title"),
        .updateAt = r.integer("updateAt"),
        .systemPrompt = r.record<PromptDO>("systemPrompt"),
        .lastSendMessage = r.text("lastSendMessage"),
        .lastReceiveMessage = r.text("lastReceiveMessage"),
        .messageCount = r.integer("messageCount"),
        .icon = r.text("icon"),
        .isSelected = r.isTrue("isSelected"),
    };
}

nlohmann::ordered_json SessionDO::toJson() const {
    return {
        {"id", value(id)},
        {"title", value(title)},
        {"updateAt", value(updateAt)},
        {"systemPrompt", value(systemPrompt)},
        {"lastSendMessage", value(lastSendMessage)},
        {"lastReceiveMessage", value(lastReceiveMessage)},
        {"messageCount", value(messageCount)},
        {"icon", value(icon)},
        {"isSelected", value(isSelected)},
    };
}

QString SessionDO::toString() const {
    return record_json::indentedText(toJson());
}

SessionDO SessionDO::newSession(NewSessionOptions options) {
    SessionDO session;
    // genId() is called only when the caller gave no id, so an assistant's fixed id uses up no
    // generated one.
    session.id = options.sessionId ? *options.sessionId : sessionStoreHooks().genId();
    session.title = std::move(options.title);
    // Set to the creation time so that a session without messages still has a time to show.
    session.updateAt = Clock::nowMs();
    session.systemPrompt = std::move(options.systemPrompt);
    return session;
}

PromptDO& SessionDO::prompt() {
    // Creates an empty assistant on first access, so the reference can be written through at once.
    // Merely calling this changes the session: afterwards toJson() writes an assistant where there
    // was none.
    if (!systemPrompt)
        systemPrompt.emplace();
    return *systemPrompt;
}

QString SessionDO::lastSendMessageText() const {
    // An absent message and one of nothing but white space both give an empty text. The stored
    // field keeps its spaces.
    return lastSendMessage.value_or(QString()).trimmed();
}

QString SessionDO::lastReceiveMessageText() const {
    return lastReceiveMessage.value_or(QString()).trimmed();
}

QString SessionDO::formattedTime() const {
    const QDateTime updated = dateTimeOfStamp(updateAt);
    const QDateTime now = Clock::now();
    // The clock time is shown for today and yesterday only; older sessions go on to a date below.
    switch (daysBefore(updated, now)) {
    case 0:
        return updated.toString(QStringLiteral("HH:mm"));
    case 1:
        return QStringLiteral("昨天") + updated.toString(QStringLiteral("HH:mm"));
    default:
        break;
    }
    if (updated.date().year() == now.date().year() - 1)
        return updated.toString(QStringLiteral("yyyy-MM-dd"));
    return updated.toString(QStringLiteral("MM-dd"));
}

QString SessionDO::messageCountText() const {
    const qint64 count = messageCount.value_or(0);
    // 99 is shown as "99" and 100 as "99+", which keeps the text to three characters at most. An
    // absent count shows as "0".
    return count >= 100 ? QStringLiteral("99+") : QString::number(count);
}

size_t qHash(const SessionDO& session, size_t seed) {
    // Uses the id only, so a session keeps its hash while its title, time and messages change.
    return qHashOfId(session.id, seed);
}
