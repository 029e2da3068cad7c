/*
 * Data record of the account, filled from JSON, in which each field may be absent. Identity rests
 * on the id alone.
 */
#pragma once

#include <QString>
#include <nlohmann/json.hpp>
#include <optional>

// The logged-in user.
struct UserProfileDO {
    std::optional<qint64> id{};
    std::optional<QString> username{};
    std::optional<QString> mobile{};
    std::optional<QString> nickname{};
    std::optional<QString> avatar{};
    std::optional<qint64> messageCount{};
    std::optional<qint64> tokenCount{};
    // Text as received, not parsed into a date.
    std::optional<QString> createdAt{};
    std::optional<QString> inviteCode{};

    static UserProfileDO fromJson(const nlohmann::ordered_json& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;

    // `avatar`, or the local placeholder picture.
    QString avatarOrPlaceholder() const;

    // Profiles with the same id are equal even when their nicknames differ, so this cannot detect
    // a changed profile.
    friend bool operator==(const UserProfileDO& a, const UserProfileDO& b) { return a.id == b.id; }
};

size_t qHash(const UserProfileDO& user, size_t seed = 0);
