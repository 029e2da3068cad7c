/*
 * Keeps accounts and access tokens in memory and mirrors them to one JSON file. A login finds or
 * creates a user and issues a token, of which only the SHA-256 digest is stored; check() hashes
 * the token it is given and looks for that digest. The public methods guard this state with one
 * mutex, while issueFor, createUser, find, newInviteCode and save take no lock and rely on the
 * caller holding it. Each change ends in save(), which rewrites the whole file. load() replaces
 * the users and tokens in memory, so it belongs before the first login.
 */
#include "accounts/account_store.h"

#include "accounts/secrets.h"
#include "core/time_text.h"

#include <QFile>
#include <QRandomGenerator>
#include <QSaveFile>

#include <algorithm>
#include <stdexcept>

namespace devserver {

namespace {
Json optionalText(const std::optional<std::string>& text) {
    return text ? Json(*text) : Json(nullptr);
}

// A missing key and a null both read as no value, which matches the null that optionalText writes.
// A value that is not a string throws.
std::optional<std::string> readOptionalText(const Json& object, const char* key) {
    const auto found = object.find(key);
    if (found == object.end() || found->is_null())
        return std::nullopt;
    return found->get<std::string>();
}

// The keys here and in userFromJson must stay the same, or a saved file can no longer be loaded.
Json userToJson(const UserRecord& user) {
    return Json{{"id", user.id},
                {"mobile", user.mobile},
                {"apple_id", user.appleId},
                {"nickname", optionalText(user.nickname)},
                {"avatar", optionalText(user.avatar)},
                {"created_at", user.createdAt},
                {"invite_code", user.inviteCode},
                {"entered_invite_code", optionalText(user.enteredInviteCode)},
                {"message_count", user.messageCount},
                {"token_count", user.tokenCount}};
}

// Fields read with at() are required: a file without one of them makes load() report it as
// damaged. A new field therefore needs a fallback if older files are still to load.
UserRecord userFromJson(const Json& json) {
    UserRecord user;
    user.id = json.at("id").get<std::int64_t>();
    user.mobile = json.at("mobile").get<std::string>();
    user.appleId = json.at("apple_id").get<std::string>();
    user.nickname = readOptionalText(json, "nickname");
    user.avatar = readOptionalText(json, "avatar");
    user.createdAt = json.at("created_at").get<std::string>();
    user.inviteCode = json.at("invite_code").get<std::string>();
    user.enteredInviteCode = readOptionalText(json, "entered_invite_code");
    user.messageCount = json.at("message_count").get<std::int64_t>();
    user.tokenCount = json.at("token_count").get<std::int64_t>();
    return user;
}
} // namespace

// Does not read the file; that is left to load(). Creation times, token expiry and expiry checks
// all use the clock `now`, so a caller can control time by passing its own.
AccountStore::AccountStore(std::string stateFile, std::chrono::seconds tokenLifetime, Clock now)
    : m_stateFile(std::move(stateFile))
    , m_tokenLifetime(tokenLifetime)
    , m_now(std::move(now)) {}

void AccountStore::load() {
    std::lock_guard lock(m_mutex);
    QFile file(QString::fromStdString(m_stateFile));
    // No file yet means a first start: the store stays empty, and the first save() creates the
    // file.
    if (!file.exists())
        return;
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + m_stateFile);
    try {
        const Json state = Json::parse(file.readAll().toStdString());
        m_nextId = state.at("next_id").get<std::int64_t>();
        m_users.clear();
        for (const Json& user : state.at("users"))
            m_users.push_back(userFromJson(user));
        m_tokens.clear();
        for (const Json& token : state.at("tokens")) {
            m_tokens.push_back({token.at("sha256").get<std::string>(),
                                token.at("user_id").get<std::int64_t>(),
                                token.at("expires_at_ms").get<std::int64_t>()});
        }
    } catch (const Json::exception& e) {
        // Bad syntax, missing fields and wrong types all arrive as Json::exception and leave as
        // one error that names the file.
        throw std::runtime_error(m_stateFile + " is damaged: " + e.what());
    }
}

IssuedToken AccountStore::loginWithMobile(const std::string& mobile) {
    std::lock_guard lock(m_mutex);
    const auto known = std::find_if(m_users.begin(), m_users.end(),
                                    [&](const UserRecord& user) { return user.mobile == mobile; });
    if (known != m_users.end())
        return issueFor(known->id, false);
    // The reference points into m_users and holds only until that vector next grows; issueFor adds
    // to m_tokens alone. Nothing is on disk until issueFor saves, so the new user and the first
    // token are written together.
    UserRecord& user = createUser();
    user.mobile = mobile;
    return issueFor(user.id, true);
}

IssuedToken AccountStore::loginWithApple(const std::string& appleId,
                                         const std::optional<std::string>& nickname) {
    std::lock_guard lock(m_mutex);
    const auto known = std::find_if(m_users.begin(), m_users.end(), [&](const UserRecord& user) {
        return user.appleId == appleId;
    });
    if (known != m_users.end())
        return issueFor(known->id, false);
    UserRecord& user = createUser();
    user.appleId = appleId;
    // The nickname is taken only when the account is created; a later login with another one
    // leaves the stored name as it is.
    user.nickname = nickname;
    return issueFor(user.id, true);
}

TokenCheck AccountStore::check(const std::string& accessToken) const {
    if (accessToken.empty())
        return {TokenState::Missing, 0};
    // Hashing needs no shared state, so it is done before the lock is taken.
    const std::string digest = sha256Hex(accessToken);
    std::lock_guard lock(m_mutex);
    const auto found =
        std::find_if(m_tokens.begin(), m_tokens.end(),
                     [&](const StoredToken& token) { return token.digest == digest; });
    // A token whose user is not in the store counts as unknown, so an Expired or Valid result
    // carries the id of an existing user.
    if (found == m_tokens.end() || !find(found->userId))
        return {TokenState::Unknown, 0};
    // The expiry moment itself is already too late: with expiresAtMs at 5000, a check at 4999 is
    // Valid and one at 5000 is Expired. Once a later login has dropped the token in issueFor, the
    // answer turns to Unknown.
    if (millisecondsSinceEpoch(m_now()) >= found->expiresAtMs)
        return {TokenState::Expired, found->userId};
    return {TokenState::Valid, found->userId};
}

// Returns a copy, so the caller can go on using it after the lock is released.
std::optional<UserRecord> AccountStore::user(std::int64_t id) const {
    std::lock_guard lock(m_mutex);
    if (const UserRecord* user = find(id))
        return *user;
    return std::nullopt;
}

// An id that is not in the store is ignored without an error, and nothing is written.
void AccountStore::setNickname(std::int64_t id, const std::string& nickname) {
    std::lock_guard lock(m_mutex);
    if (UserRecord* user = find(id)) {
        user->nickname = nickname;
        save();
    }
}

void AccountStore::setAvatar(std::int64_t id, const std::string& url) {
    std::lock_guard lock(m_mutex);
    if (UserRecord* user = find(id)) {
        user->avatar = url;
        save();
    }
}

// An inviter can be entered once per user. All checks come before the assignment, so a refused
// code leaves both memory and file unchanged. An unknown user id returns quietly.
void AccountStore::setInviter(std::int64_t id, const std::string& inviteCode) {
    std::lock_guard lock(m_mutex);
    UserRecord* user = find(id);
    if (!user)
        return;
    if (user->enteredInviteCode)
        throw ServiceError(ErrorCode::Conflict, "已经填写过邀请码");
    // This has to be tested separately, because the search below includes the user's own record
    // and would accept the code as known.
    if (user->inviteCode == inviteCode)
        throw ServiceError(ErrorCode::BadRequest, "不能填写自己的邀请码");
    const bool known = std::any_of(m_users.begin(), m_users.end(), [&](const UserRecord& other) {
        return other.inviteCode == inviteCode;
    });
    if (!known)
        throw ServiceError(ErrorCode::NotFound, "邀请码不存在");
    user->enteredInviteCode = inviteCode;
    save();
}

std::int64_t AccountStore::invitedCount(std::int64_t id) const {
    std::lock_guard lock(m_mutex);
    const UserRecord* user = find(id);
    if (!user)
        return 0;
    // Counted afresh from the other users' entered codes, so there is no separate counter to keep
    // in step. A user who entered none has an empty optional, which never equals a code.
    return std::count_if(m_users.begin(), m_users.end(), [&](const UserRecord& other) {
        return other.enteredInviteCode == user->inviteCode;
    });
}

void AccountStore::countAnswer(std::int64_t id, std::int64_t tokens) {
    std::lock_guard lock(m_mutex);
    if (UserRecord* user = find(id)) {
        user->messageCount += 1;
        user->tokenCount += tokens;
        save();
    }
}

// Expects the lock to be held. The plain token exists only in the returned value; it cannot be
// recovered later from the stored digest.
IssuedToken AccountStore::issueFor(std::int64_t userId, bool newAccount) {
    IssuedToken issued;
    issued.accessToken = randomHex(32);
    issued.expiresInSeconds = m_tokenLifetime.count();
    issued.newAccount = newAccount;
    // One reading of the clock serves both the clean-up and the new expiry. With a lifetime of
    // 3,600 s and a time of 1,000,000 ms, the token expires at 4,600,000 ms.
    const std::int64_t nowMs = millisecondsSinceEpoch(m_now());
    // Expired tokens are dropped here so the file does not grow without end.
    std::erase_if(m_tokens,
                  [nowMs](const StoredToken& token) { return token.expiresAtMs <= nowMs; });
    m_tokens.push_back(
        {sha256Hex(issued.accessToken), userId,
         nowMs + std::chrono::duration_cast<std::chrono::milliseconds>(m_tokenLifetime).count()});
    save();
    return issued;
}

// Adds a user without saving, so the caller must fill in the login identity and reach save(). The
// counter is stored in the file as next_id, so numbering continues after a restart.
UserRecord& AccountStore::createUser() {
    UserRecord user;
    user.id = m_nextId++;
    user.createdAt = timeText(m_now());
    user.inviteCode = newInviteCode();
    m_users.push_back(std::move(user));
    return m_users.back();
}

UserRecord* AccountStore::find(std::int64_t id) {
    const auto found = std::find_if(m_users.begin(), m_users.end(),
                                    [id](const UserRecord& user) { return user.id == id; });
    return found == m_users.end() ? nullptr : &*found;
}

const UserRecord* AccountStore::find(std::int64_t id) const {
    // Casting away const is harmless here, since the other overload only searches and the result
    // is handed back as const.
    return const_cast<AccountStore*>(this)->find(id);
}

std::string AccountStore::newInviteCode() const {
    // Six characters without the look-alikes 0/O and 1/I.
    static const std::string alphabet = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
    // Draws again until no user has the code. The 32 characters allow 32^6, about 1.07 billion
    // codes, so a repeat is rare while there are few users.
    for (;;) {
        std::string code;
        for (int i = 0; i < 6; ++i)
            code += alphabet[QRandomGenerator::system()->bounded(int(alphabet.size()))];
        const bool taken = std::any_of(m_users.begin(), m_users.end(), [&](const UserRecord& user) {
            return user.inviteCode == code;
        });
        if (!taken)
            return code;
    }
}

// Expects the lock to be held, since it reads the users, the tokens and the next id as one
// consistent state.
void AccountStore::save() {
    Json users = Json::array();
    for (const UserRecord& user : m_users)
        users.push_back(userToJson(user));
    Json tokens = Json::array();
    for (const StoredToken& token : m_tokens)
        tokens.push_back({{"sha256", token.digest},
                          {"user_id", token.userId},
                          {"expires_at_ms", token.expiresAtMs}});
    const Json state{{"next_id", m_nextId}, {"users", users}, {"tokens", tokens}};

    // QSaveFile writes to a temporary file and replaces the real one on commit, so a failed save
    // leaves the previous state file in place.
    QSaveFile file(QString::fromStdString(m_stateFile));
    if (!file.open(QIODevice::WriteOnly))
        throw std::runtime_error("cannot write " + m_stateFile);
    file.write(QByteArray::fromStdString(state.dump(2)));
    // commit() also fails if an earlier write did, which is why the result of write() is not
    // checked on its own.
    if (!file.commit())
        throw std::runtime_error("cannot write " + m_stateFile);
}

} // namespace devserver
