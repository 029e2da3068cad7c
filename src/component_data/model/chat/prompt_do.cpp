/*
 * Reads and writes assistants and makes the one lasting session each of them has. The plain fields
 * travel through JSON, while the session lives in a cache behind a shared pointer that copies of
 * an assistant have in common. toSession() fills that cache on first use and writes the session to
 * the store through the hooks. The cache is not part of the JSON, so an assistant read again
 * starts with an empty one.
 */
#include "prompt_do.h"

#include "../json/record_reader.h"
#include "../json/record_writer.h"
#include "../record_hash.h"
#include "framework/failure.h"
#include "session_do.h"
#include "session_store_hooks.h"

using record_json::value;

// What an assistant keeps besides its fields: its session once made.
struct PromptSessionCache {
    // Empty until toSession() succeeds. SessionDO contains a PromptDO, so the header can only
    // declare this struct, and it is completed here where both types are known.
    std::optional<SessionDO> session;
};

namespace {
const QString placeholderPicture = QStringLiteral("assets/images/ph_avatar.png");
}

// The cache is allocated at once, not on first use: copies made before the first toSession() call
// must already point to the same one.
PromptDO::PromptDO()
    : _sessionCache(std::make_shared<PromptSessionCache>()) {}

PromptDO PromptDO::fromJson(const nlohmann::ordered_json& json) {
    const RecordReader r(json, "PromptDO");
    // The declared constructor rules out the braces with field names used for the other records,
    // so the fields are assigned one by one. isSelected keeps its default.
    PromptDO prompt;
    prompt.id = r.integer("id");
    prompt.title = r.text("title");
    prompt.description = r.text("description");
    prompt.content = r.text("content");
    prompt.createdAt = r.text("created_at");
    prompt.updatedAt = r.text("updated_at");
    prompt.categories = r.records<PromptCategoryDO>("categories");
    prompt.type = r.text("type");
    prompt.usedCount = r.integer("used_count");
    prompt.image = r.text("image");
    prompt.avatar = r.text("avatar");
    prompt.presetMessages = r.records<PresetMessageDO>("preset_messages");
    return prompt;
}

nlohmann::ordered_json PromptDO::toJson() const {
    return {
        {"id", value(id)},
        {"title", value(title)},
        {"description", value(description)},
        {"content", value(content)},
        {"created_at", value(createdAt)},
        {"updated_at", value(updatedAt)},
        {"categories", value(categories)},
        {"type", value(type)},
        {"used_count", value(usedCount)},
        {"image", value(image)},
        {"avatar", value(avatar)},
        {"preset_messages", value(presetMessages)},
        {"isSelected", value(isSelected)},
    };
}

QList<PromptDO> PromptDO::fromJsonList(const nlohmann::ordered_json& json) {
    return recordsFromJsonList<PromptDO>(json);
}

nlohmann::ordered_json PromptDO::toJsonList(const QList<PromptDO>& list) {
    return recordsToJsonList(list);
}

QString PromptDO::toString() const {
    return record_json::indentedText(toJson());
}

QString PromptDO::avatarOrPlaceholder() const {
    // Only an absent avatar gets the placeholder; an empty text is returned as it is.
    return avatar.value_or(placeholderPicture);
}

QString PromptDO::imageOrPlaceholder() const {
    return image.value_or(placeholderPicture);
}

QList<PresetMessageDO> PromptDO::presetMessageList() const {
    return presetMessages.value_or(QList<PresetMessageDO>());
}

SessionDO PromptDO::toSession() const {
    // Later calls return a copy of the cached session, so title or content changed on the
    // assistant after the first call do not reach it.
    if (!_sessionCache->session) {
        // The session id is computed from this id, so there is no value to fall back on.
        if (!id)
            throw FormatFailure(
                QStringLiteral("PromptDO.id: an assistant without id has no session"));
        // The session's own copy of the assistant gets a cache of its own: sharing this one would
        // make the cache own itself.
        PromptDO assistant = *this;
        assistant._sessionCache = std::make_shared<PromptSessionCache>();
        // The fixed id ties the session to its assistant across runs: assistant 7 gets session
        // 100007. Passing it also keeps newSession() from asking for a generated id.
        SessionDO session = SessionDO::newSession({
            .sessionId = *id + sessionIdBase,
            .systemPrompt = std::move(assistant),
            .title = title.value_or(QString()),
        });
        // Stored before it is cached: if this throws, the cache stays empty and the next call
        // tries again.
        sessionStoreHooks().editSession(session);
        _sessionCache->session = std::move(session);
    }
    return *_sessionCache->session;
}

size_t qHash(const PromptDO& prompt, size_t seed) {
    // The cache and the other fields stay out, matching operator==.
    return qHashOfId(prompt.id, seed);
}
