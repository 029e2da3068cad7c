#pragma once

#include <QDateTime>
#include <optional>

// Reads a stored or received time stamp. Questions store milliseconds since 1970-01-01 UTC while
// the service sends seconds, so a value that would fall in the year 1970 as milliseconds is taken
// as seconds. An absent stamp means now. The result is in local time.
QDateTime dateTimeOfStamp(std::optional<qint64> stamp);

// Whole local days from `moment` to `now`: 0 for the same date, 1 for the day before.
qint64 daysBefore(const QDateTime& moment, const QDateTime& now);
