#pragma once

#include <chrono>

// The share of one core the whole process uses while the event loop runs `span` with nothing
// to do, in percent.
double idleCorePercent(std::chrono::milliseconds span);
