#pragma once

#include "await_task.h"
#include "component_data/data_source/local/prefs/prefs.h"
#include "module_core/account/user_bloc.h"
#include "server_harness.h"

#include <QString>
#include <map>

// Accounts of the development service as the tests use them: each test registers numbers of its
// own, since a user enters an invitation code only once.
class ServiceAccounts {
public:
    explicit ServiceAccounts(ServerHarness& service)
        : m_service(service) {}

    // A number nobody used before in this run.
    QString freshNumber() { return QStringLiteral("1380000%1").arg(++m_used, 4, 10, QChar(u'0')); }

    // Registers the number on the service (once) and gives its token.
    std::string tokenOf(const QString& mobile) {
        auto& token = m_tokens[mobile];
        if (token.empty())
            token = m_service.login(mobile.toStdString()).token;
        return token;
    }

    // The program logs in as the number: its token stored, its profile fetched.
    void logInAs(const QString& mobile) {
        TokenDO token;
        token.accessToken = QString::fromStdString(tokenOf(mobile));
        awaitTask(Prefs::instance().saveToken(token));
        awaitTask(UserBLoC::instance()->user().update());
    }

    QString inviteCodeOf(const QString& mobile) {
        const auto reply = m_service.get(ServerHarness::api("/user/inviter"), {}, tokenOf(mobile));
        return QString::fromStdString(reply.json["data"].value("inviter_code", std::string()));
    }
    int invitedCount(const QString& mobile) {
        const auto reply = m_service.get(ServerHarness::api("/user/inviter"), {}, tokenOf(mobile));
        return reply.json["data"].value("count", 0);
    }
    // A new user enters the code of `inviter`.
    void inviteNewUser(const QString& inviter) {
        m_service.post(ServerHarness::api("/user/set-inviter"),
                       devserver::Json{{"code", inviteCodeOf(inviter).toStdString()}},
                       tokenOf(freshNumber()));
    }

private:
    ServerHarness& m_service;
    int m_used = 0;
    std::map<QString, std::string> m_tokens;
};
