#pragma once

#include "core/envelope.h"
#include "core/server_options.h"

#include <chrono>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace devserver {

struct UserRecord {
    std::int64_t id = 0;
    std::string mobile;  // empty for an account made by Apple sign-in
    std::string appleId; // empty for an account made by SMS login
    std::optional<std::string> nickname;
    std::optional<std::string> avatar;
    std::string createdAt;
    std::string inviteCode;                       // this user's own code, passed to friends
    std::optional<std::string> enteredInviteCode; // the friend's code this user entered
    std::int64_t messageCount = 0;
    std::int64_t tokenCount = 0;
};

enum class TokenState { Valid, Missing, Unknown, Expired };

struct TokenCheck {
    TokenState state = TokenState::Missing;
    std::int64_t userId = 0;
};

struct IssuedToken {
    std::string accessToken; // secret: goes to the client only
    std::int64_t expiresInSeconds = 0;
    bool newAccount = false;
};

// Users and their login tokens, kept in a JSON file of the data directory so a restarted
// server still knows them. Tokens are stored only as SHA-256 digests. Thread-safe.
class AccountStore {
public:
    AccountStore(std::string stateFile, std::chrono::seconds tokenLifetime, Clock now);

    // Reads the file when it exists; throws std::runtime_error when it is unreadable.
    void load();

    // Logs the number in, registering it first when it is new.
    IssuedToken loginWithMobile(const std::string& mobile);
    // The same for an Apple user identifier; the nickname is taken only for a new account.
    IssuedToken loginWithApple(const std::string& appleId,
                               const std::optional<std::string>& nickname);

    TokenCheck check(const std::string& accessToken) const;
    std::optional<UserRecord> user(std::int64_t id) const;

    void setNickname(std::int64_t id, const std::string& nickname);
    void setAvatar(std::int64_t id, const std::string& url);
    // Records the friend's code; throws ServiceError for an unknown, own or second code.
    void setInviter(std::int64_t id, const std::string& inviteCode);
    // How many users entered this user's code.
    std::int64_t invitedCount(std::int64_t id) const;
    // Counts one finished answer for the user.
    void countAnswer(std::int64_t id, std::int64_t tokens);

private:
    struct StoredToken {
        std::string digest;
        std::int64_t userId = 0;
        std::int64_t expiresAtMs = 0;
    };

    IssuedToken issueFor(std::int64_t userId, bool newAccount);
    UserRecord& createUser();
    UserRecord* find(std::int64_t id);
    const UserRecord* find(std::int64_t id) const;
    std::string newInviteCode() const;
    void save();

    const std::string m_stateFile;
    const std::chrono::seconds m_tokenLifetime;
    const Clock m_now;
    mutable std::mutex m_mutex;
    std::int64_t m_nextId = 10001;
    std::vector<UserRecord> m_users;
    std::vector<StoredToken> m_tokens;
};

} // namespace devserver
