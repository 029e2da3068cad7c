/*
 * Answers time queries from a fixed moment while one is set, else from the system clock; nowMs
 * goes through now, so both agree.
 */
#include "clock.h"

namespace {
std::optional<QDateTime>& fixedNow() {
    static std::optional<QDateTime> fixed;
    return fixed;
}
} // namespace

QDateTime Clock::now() {
    if (const auto& fixed = fixedNow())
        return fixed->toLocalTime();
    return QDateTime::currentDateTime();
}

qint64 Clock::nowMs() {
    return now().toMSecsSinceEpoch();
}

void Clock::setFixedNow(std::optional<QDateTime> fixed) {
    fixedNow() = std::move(fixed);
}
