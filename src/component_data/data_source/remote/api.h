#pragma once

#include "component_data/data_source/remote/requester.h"
#include "component_data/model/chat/message_result_do.h"
#include "component_data/model/chat/preset_message_do.h"
#include "component_data/model/chat/prompt_do.h"
#include "component_data/model/endpoint/app_upgrade_do.h"
#include "component_data/model/endpoint/banner_do.h"
#include "component_data/model/endpoint/content_do.h"
#include "component_data/model/endpoint/creation_template_do.h"
#include "component_data/model/endpoint/image_do.h"
#include "component_data/model/endpoint/inviter_do.h"
#include "component_data/model/endpoint/sms_code_do.h"
#include "component_data/model/endpoint/token_do.h"
#include "component_data/model/endpoint/user_profile_do.h"

// The service's endpoints, one operation each: a fixed path, fixed parameter names and the
// reader of the expected record. Failures are the requester's; nothing is caught or retried.
class Api {
public:
    static Api& instance();

    QCoro::Task<BannerDO> getPublicBanner();
    QCoro::Task<QList<PromptDO>> getChatPrompts();
    QCoro::Task<QList<PresetMessageDO>> getChatPresetMessages();
    QCoro::Task<QList<CreationTemplateDO>> getCreationTemplates();
    QCoro::Task<UserProfileDO> getUserProfile();
    QCoro::Task<InviterDO> getUserInviter();
    QCoro::Task<ContentDO> getPublicContent();
    QCoro::Task<AppUpgradeDO> postPublicCheckUpgrade();
    QCoro::Task<SmsCodeDO> postAuthSendLoginCode(QString mobile);
    // The code comes first, the phone number second.
    QCoro::Task<TokenDO> postAuthLogin(QString code, QString mobile);
    // The display name comes first (left out of the request when absent), the Apple user
    // identifier ("" when absent) second.
    QCoro::Task<TokenDO> postAuthAppleLogin(std::optional<QString> nickname,
                                            QString userIdentifier);
    QCoro::Task<ImageDO> postPublicUploadImage(FilePart image);
    QCoro::Task<Bean> postUserUploadAvatar(FilePart image);
    QCoro::Task<Bean> postUserChangeNickname(QString nickname);
    QCoro::Task<Bean> postUserSetInviter(QString code);
    QCoro::Task<Bean> postPublicFeedback(QString content, QStringList images);

    // The reaction to an expired login (service code 403), replacing any earlier one.
    void setUserExpiredCallback(std::function<void()> callback);
};

// The two streamed endpoints, which build larger bodies.
class ApiX {
public:
    // `context` oldest first; `systemPrompt` "" when the session has no assistant.
    static QCoro::AsyncGenerator<MessageResultDO> sendChat(QString text,
                                                           QPointer<CancelToken> cancel,
                                                           QList<MessageResultDO> context,
                                                           QString systemPrompt);
    // `fields` maps each template field's id to the value entered (null values are sent as null).
    static QCoro::AsyncGenerator<MessageResultDO> createWork(QPointer<CancelToken> cancel,
                                                             Json fields, qint64 templateId);

    static Json chatBody(const QString& text, const QList<MessageResultDO>& context,
                         const QString& systemPrompt);
};
