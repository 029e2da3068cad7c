#pragma once

#include "core/server_options.h"

#include <chrono>
#include <map>
#include <mutex>
#include <string>

namespace devserver {

enum class CodeCheck { Accepted, Wrong, Expired, NoneSent };

// One-time login codes per phone number. A code lives five minutes, is used up by a
// successful login and dropped after five wrong tries. Thread-safe.
class SmsCodes {
public:
    static constexpr std::chrono::minutes lifetime{5};
    static constexpr int maxWrongTries = 5;
    static constexpr int resendIntervalSeconds = 60; // told to the client; not enforced

    // `fixedCode` (when not empty) is handed out instead of a random one, for scripts.
    SmsCodes(Clock now, std::string fixedCode);

    // A new code for the number, replacing any earlier one.
    std::string issue(const std::string& mobile);
    CodeCheck verify(const std::string& mobile, const std::string& code);

private:
    struct Pending {
        std::string code;
        std::chrono::system_clock::time_point expiresAt;
        int wrongTries = 0;
    };

    const Clock m_now;
    const std::string m_fixedCode;
    std::mutex m_mutex;
    std::map<std::string, Pending> m_pending;
};

} // namespace devserver
