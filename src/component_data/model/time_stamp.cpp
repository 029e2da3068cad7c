/*
 * Turns stored stamps into local times and counts calendar days between two moments.
 */
#include "time_stamp.h"

#include "clock.h"

QDateTime dateTimeOfStamp(std::optional<qint64> stamp) {
    if (!stamp)
        return Clock::now();
    const QDateTime asMilliseconds = QDateTime::fromMSecsSinceEpoch(*stamp, Qt::UTC);
    // 1700000000 read as milliseconds falls on 20 January 1970, so it is read again as seconds and
    // gives November 2023.
    if (asMilliseconds.date().year() == 1970)
        return QDateTime::fromSecsSinceEpoch(*stamp, Qt::LocalTime);
    return asMilliseconds.toLocalTime();
}

// Compares dates, not elapsed hours: 23:59 to 00:01 the next day counts as 1, and a later `moment`
// gives a negative number.
qint64 daysBefore(const QDateTime& moment, const QDateTime& now) {
    return moment.toLocalTime().date().daysTo(now.toLocalTime().date());
}
