#pragma once

#include "component_data/data_source/local/prefs/prefs_session.h"
#include "component_data/data_source/local/secure_store.h"
#include "component_data/model/endpoint/token_do.h"

// The user layer: the box "user", and the login token. The token is a secret: it lives only in
// the platform's credential store (under "token") and in memory, never in a box or a log.
class PrefsUser : public PrefsSession {
public:
    PrefsUser();

    // The session layer's init, then "user", then the token from the credential store.
    QCoro::Task<> init() override;

    // The token held in memory; fails when what the store held is not a token object.
    std::optional<TokenDO> getToken() const;
    QCoro::Task<> saveToken(TokenDO token);
    // Forgets the token: first in the credential store, then in memory. When the store refuses
    // (or cannot be reached), a mark in the box "user" keeps every later start logged out until
    // the store lets go of the token; the result is false then, so the user can be told.
    QCoro::Task<bool> logout();
    // Whether a logout is still waiting for the credential store to let go of the token.
    bool logoutPending() const;
    // Reads the token from the credential store into memory (init does), unless a logout is
    // pending: then the store is asked again to delete it and memory stays without one.
    QCoro::Task<> loadToken();

    bool tokenInMemoryOnly() const { return m_secrets.usesMemoryOnly(); }

private:
    Box* m_user = nullptr;
    SecureStore m_secrets;
    std::optional<QString> m_token; // the token's JSON text
};
