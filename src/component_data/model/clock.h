#pragma once

#include <QDateTime>
#include <optional>

// The one source of "now" for records: time displays, the age of a message and new time stamps
// all read it, so tests can fix the time and check those values exactly.
class Clock {
public:
    // The current time in the local time zone.
    static QDateTime now();
    // The current time in milliseconds since 1970-01-01 UTC.
    static qint64 nowMs();

    // Fixes the time for tests; std::nullopt returns to the system clock.
    static void setFixedNow(std::optional<QDateTime> fixed);
};
