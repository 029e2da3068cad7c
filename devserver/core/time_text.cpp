/*
 * Turns clock moments into local-time text or whole epoch counts; the text goes through the
 * millisecond count, and both counts drop fractions toward zero, so 1999 ms is 1 second.
 */
#include "core/time_text.h"

#include <QDateTime>

namespace devserver {

std::string timeText(std::chrono::system_clock::time_point moment) {
    return QDateTime::fromMSecsSinceEpoch(millisecondsSinceEpoch(moment))
        .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))
        .toStdString();
}

std::int64_t secondsSinceEpoch(std::chrono::system_clock::time_point moment) {
    return std::chrono::duration_cast<std::chrono::seconds>(moment.time_since_epoch()).count();
}

std::int64_t millisecondsSinceEpoch(std::chrono::system_clock::time_point moment) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(moment.time_since_epoch()).count();
}

} // namespace devserver
