#include "prefs_user.h"

#include "component_data/data_source/local/local_boxes.h"
#include "component_data/data_source/remote/service_json.h"
#include "framework/failure.h"

#include "component_data/box/box.h"
#include "framework/logger.h"

namespace {
const QString tokenName = QStringLiteral("token");
// In the box "user": a logout the credential store has not carried out yet.
const BoxKey logoutPendingKey(std::string("logoutPending"));
} // namespace

PrefsUser::PrefsUser()
    : m_secrets(QStringLiteral("mirelo")) {}

QCoro::Task<> PrefsUser::init() {
    co_await PrefsSession::init();
    m_user = &LocalBoxes::store().open(QStringLiteral("user"));
    co_await loadToken();
}

QCoro::Task<> PrefsUser::loadToken() {
    if (!logoutPending()) {
        m_token = co_await m_secrets.read(tokenName);
        co_return;
    }
    m_token.reset();
    // An earlier run logged out but the store kept the token: it goes now, or the next time.
    try {
        co_await m_secrets.remove(tokenName);
        if (!m_secrets.usesMemoryOnly()) {
            BoxWrite write = m_user->remove(logoutPendingKey);
            co_await accepted(std::move(write));
        }
    } catch (const Failure& failure) {
        L::w(QStringLiteral("登录凭据仍未能从系统凭据存储中删除: ") + failure.text());
    }
}

bool PrefsUser::logoutPending() const {
    const BoxValue* pending = m_user ? m_user->find(logoutPendingKey) : nullptr;
    return pending && pending->is_boolean() && pending->get<bool>();
}

std::optional<TokenDO> PrefsUser::getToken() const {
    if (!m_token)
        return std::nullopt;
    const Json stored = parseServiceJson(m_token->toUtf8()).value;
    if (!stored.is_object())
        throw FormatFailure(QStringLiteral("保存的登录凭据不是 JSON 对象"));
    return TokenDO::fromJson(stored);
}

QCoro::Task<> PrefsUser::saveToken(TokenDO token) {
    const QString text = QString::fromStdString(token.toJson().dump());
    co_await m_secrets.write(tokenName, text);
    if (logoutPending() && !m_secrets.usesMemoryOnly()) {
        BoxWrite write = m_user->remove(logoutPendingKey); // the store holds the new token
        co_await accepted(std::move(write));
    }
    m_token = text;
}

QCoro::Task<bool> PrefsUser::logout() {
    bool removed = false;
    try {
        co_await m_secrets.remove(tokenName);
        removed = !m_secrets.usesMemoryOnly();
    } catch (const Failure& failure) {
        L::w(QStringLiteral("系统凭据存储拒绝删除登录凭据: ") + failure.text());
    }
    if (!removed && m_user) {
        // Awaited: memory forgets the token only once no later start can be logged in with it.
        BoxWrite write = m_user->put(logoutPendingKey, true);
        co_await accepted(std::move(write));
    }
    m_token.reset();
    co_return removed;
}
