/*
 * Converts the account record between snake-case JSON and optional fields, and supplies a picture
 * to show and a hash. The id and the counters must be JSON integers; the other values are read as
 * text, so a mobile number sent as a JSON number is accepted too.
 */
#include "user_profile_do.h"

#include "../json/record_reader.h"
#include "../json/record_writer.h"
#include "../record_hash.h"

using record_json::value;

UserProfileDO UserProfileDO::fromJson(const nlohmann::ordered_json& json) {
    const RecordReader r(json, "UserProfileDO");
    return {
        .id = r.integer("id"),
        .username = r.text("username"),
        .mobile = r.text("mobile"),
        .nickname = r.text("nickname"),
        .avatar = r.text("avatar"),
        .messageCount = r.integer("message_count"),
        .tokenCount = r.integer("token_count"),
        .createdAt = r.text("created_at"),
        .inviteCode = r.text("invite_code"),
    };
}

nlohmann::ordered_json UserProfileDO::toJson() const {
    return {
        {"id", value(id)},
        {"username", value(username)},
        {"mobile", value(mobile)},
        {"nickname", value(nickname)},
        {"avatar", value(avatar)},
        {"message_count", value(messageCount)},
        {"token_count", value(tokenCount)},
        {"created_at", value(createdAt)},
        {"invite_code", value(inviteCode)},
    };
}

// The result carries personal data such as the mobile number.
QString UserProfileDO::toString() const {
    return record_json::indentedText(toJson());
}

// Only an absent avatar is replaced; an empty text passes through.
QString UserProfileDO::avatarOrPlaceholder() const {
    return avatar.value_or(QStringLiteral("assets/images/ph_avatar.png"));
}

// Equal profiles share an id, so hashing more than the id would break hash lookups.
size_t qHash(const UserProfileDO& user, size_t seed) {
    return qHashOfId(user.id, seed);
}
