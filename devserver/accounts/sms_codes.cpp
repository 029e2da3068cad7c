/*
 * Keeps at most one pending login code per phone number in a map guarded by one mutex; issue()
 * writes the entry, and verify() removes it on success, on expiry or after too many wrong tries.
 */
#include "accounts/sms_codes.h"

#include "accounts/secrets.h"

namespace devserver {

SmsCodes::SmsCodes(Clock now, std::string fixedCode)
    : m_now(std::move(now))
    , m_fixedCode(std::move(fixedCode)) {}

std::string SmsCodes::issue(const std::string& mobile) {
    const std::string code = m_fixedCode.empty() ? randomDigits(6) : m_fixedCode;
    std::lock_guard lock(m_mutex);
    m_pending[mobile] = Pending{code, m_now() + lifetime, 0};
    return code;
}

CodeCheck SmsCodes::verify(const std::string& mobile, const std::string& code) {
    std::lock_guard lock(m_mutex);
    const auto found = m_pending.find(mobile);
    if (found == m_pending.end())
        return CodeCheck::NoneSent;
    if (m_now() >= found->second.expiresAt) {
        m_pending.erase(found);
        return CodeCheck::Expired;
    }
    if (found->second.code != code) {
        // The increment comes first, so the fifth wrong try itself erases the entry and a sixth
        // gets NoneSent.
        if (++found->second.wrongTries >= maxWrongTries)
            m_pending.erase(found);
        return CodeCheck::Wrong;
    }
    m_pending.erase(found);
    return CodeCheck::Accepted;
}

} // namespace devserver
