#pragma once

#include <chrono>
#include <cstdint>
#include <string>

namespace devserver {

// "yyyy-MM-dd HH:mm:ss" in local time, the form of the records' "created_at" fields.
std::string timeText(std::chrono::system_clock::time_point moment);
std::int64_t secondsSinceEpoch(std::chrono::system_clock::time_point moment);
std::int64_t millisecondsSinceEpoch(std::chrono::system_clock::time_point moment);

} // namespace devserver
