#pragma once

#include "component_data/model/endpoint/user_profile_do.h"
#include "component_data/model/enums/code_language.h"
#include "framework/observable/kinds.h"
#include "module_core/account/gender.h"

#include <QCoro/QCoroTask>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

// The account: whether the agreement was accepted, the logged-in user's profile, the reading
// voice, the preferred code language and the text size, each kept in the persisted-values box.
// Accepting the agreement starts the speech services.
class UserBLoC : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(ObservableBase* protocolAgreed READ protocolAgreedValue CONSTANT)
    Q_PROPERTY(ObservableBase* user READ userValue CONSTANT)
    Q_PROPERTY(ObservableBase* voiceGender READ voiceGenderValue CONSTANT)
    Q_PROPERTY(ObservableBase* preferredLanguage READ preferredLanguageValue CONSTANT)
    // The voice as its position (what setVoiceGender takes).
    Q_PROPERTY(int voiceGenderPosition READ voiceGenderPosition NOTIFY voiceGenderChanged)
    // The person's text size, a factor of the program's type scale (one of TextScale::steps).
    Q_PROPERTY(double textScale READ textScaleFactor NOTIFY textScaleChanged)

public:
    // Told when the credential store did not delete the token at logout.
    static inline const QString credentialStoreKeptToken =
        QStringLiteral("系统凭据存储未能删除登录凭据; 本机已退出登录, 下次启动时会再次删除");
    static constexpr const char* label = "用户 BLoC";
    static inline const QString protocolAgreedKey = QStringLiteral("UserBLoC/protocolAgreed");
    static inline const QString userKey = QStringLiteral("UserBLoC/user");
    static inline const QString voiceGenderKey = QStringLiteral("UserBLoC/voiceGender");
    static inline const QString preferredLanguageKey = QStringLiteral("UserBLoC/preferredLanguage");
    static inline const QString textScaleKey = QStringLiteral("UserBLoC/textScale");

    static UserBLoC* instance();
    static UserBLoC* create(QQmlEngine*, QJSEngine*);

    // Starts the speech services each time the agreement is (or already was) accepted.
    QCoro::Task<> init();
    // Ends the agreement subscription; the values stay for a frame built again.
    void dispose();

    // Forgets the login; with `clearData` also every session and every stored value. Values in
    // memory stay for the rest of the run, except the profile, which becomes none.
    QCoro::Task<> performLogout(bool clearData = false);
    // Closing the account is a logout that clears everything; the service is not asked.
    QCoro::Task<> performUnregister();

    BoolValue& protocolAgreed() { return m_protocolAgreed; }
    Fetchable<std::optional<UserProfileDO>>& user() { return m_user; }
    Observable<Gender>& voiceGender() { return m_voiceGender; }
    Observable<CodeLanguage>& preferredLanguage() { return m_preferredLanguage; }
    Observable<double>& textScale() { return m_textScale; }

    Q_INVOKABLE void setProtocolAgreed(bool agreed) { m_protocolAgreed.add(agreed); }
    Q_INVOKABLE void setVoiceGender(int position);
    Q_INVOKABLE void setPreferredLanguage(int position);
    // One step larger (1), smaller (-1), or back to the program's own size (0).
    Q_INVOKABLE void stepTextScale(int direction);
    Q_INVOKABLE bool isLoggedIn() const;
    // Run under the loading overlay, failures to the error handler; `accountEnded` on success.
    Q_INVOKABLE void logout(bool clearData);
    Q_INVOKABLE void unregister();
    // A logout nobody waits for and whose failure is only logged.
    Q_INVOKABLE void logoutQuietly();
    Q_INVOKABLE void refreshUser();

    int voiceGenderPosition() const {
        return int(genderPosition(m_voiceGender.value().value_or(Gender::unknown)));
    }

signals:
    void accountEnded();
    void voiceGenderChanged();
    void textScaleChanged();

private:
    UserBLoC();
    ObservableBase* protocolAgreedValue() { return &m_protocolAgreed; }
    ObservableBase* userValue() { return &m_user; }
    ObservableBase* voiceGenderValue() { return &m_voiceGender; }
    ObservableBase* preferredLanguageValue() { return &m_preferredLanguage; }
    double textScaleFactor() const { return m_textScale.value().value_or(1.0); }

    BoolValue m_protocolAgreed;
    Fetchable<std::optional<UserProfileDO>> m_user;
    Observable<Gender> m_voiceGender;
    Observable<CodeLanguage> m_preferredLanguage;
    Observable<double> m_textScale;
    Subscription m_agreement;
};

// Installs the reaction to an expired login in the requester: a logout when a token is stored,
// then on phones `toRoot` (the navigation back to the home route), when given.
void installUserExpiredReaction(std::function<void()> toRoot);
