/*
 * Keeps the login token as JSON text in memory, loaded from the credential store by init().
 * getToken() parses that text on each call and never goes back to the store.
 */
#include "prefs_user.h"

#include "component_data/data_source/local/local_boxes.h"
#include "component_data/data_source/remote/service_json.h"
#include "framework/failure.h"

namespace {
const QString tokenName = QStringLiteral("token");
}

PrefsUser::PrefsUser()
    : m_secrets(QStringLiteral("mirelo")) {}

QCoro::Task<> PrefsUser::init() {
    co_await PrefsSession::init();
    m_user = &LocalBoxes::store().open(QStringLiteral("user"));
    m_token = co_await m_secrets.read(tokenName);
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
    // Written first: if this throws, the earlier token stays in memory.
    co_await m_secrets.write(tokenName, text);
    m_token = text;
}

QCoro::Task<> PrefsUser::logout() {
    // Cleared first, so getToken() is already empty while the removal is pending.
    m_token.reset();
    co_await m_secrets.remove(tokenName);
}
