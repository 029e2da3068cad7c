#pragma once

#include "component_data/model/clock.h"

// Fixes the records' clock for the lifetime of the object.
class FixedClock {
public:
    explicit FixedClock(const QDateTime& now) { Clock::setFixedNow(now); }
    ~FixedClock() { Clock::setFixedNow(std::nullopt); }
    FixedClock(const FixedClock&) = delete;
    FixedClock& operator=(const FixedClock&) = delete;
};
