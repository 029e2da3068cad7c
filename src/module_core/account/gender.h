#pragma once

#include <QtGlobal>
#include <optional>

// The voice answers are read in. Positions are stored, so the order must never change.
enum class Gender { male, female, unknown };

inline qint64 genderPosition(Gender gender) {
    return qint64(gender);
}

// The gender stored at `position`, or nothing when no gender has that position.
inline std::optional<Gender> genderAt(qint64 position) {
    if (position < 0 || position > qint64(Gender::unknown))
        return std::nullopt;
    return Gender(position);
}
