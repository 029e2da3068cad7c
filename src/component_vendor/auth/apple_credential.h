#pragma once

#include <QString>
#include <optional>

// What Sign in with Apple tells about the user.
struct AppleCredential {
    QString userIdentifier;
    std::optional<QString> givenName{};
    std::optional<QString> familyName{};

    // The family name directly followed by the given name (absent parts skipped); absent when
    // that is empty.
    std::optional<QString> name() const {
        const QString joined = familyName.value_or(QString()) + givenName.value_or(QString());
        return joined.isEmpty() ? std::nullopt : std::optional<QString>(joined);
    }
};
