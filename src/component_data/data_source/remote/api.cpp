/*
 * Turns each service call into a path, its parameters or body and, for typed results, a decoder,
 * and hands them to one shared Requester. The Requester method chosen decides what the caller
 * gets: a single record, a list, a Bean, or a generator that yields messages as a reply streams
 * in. Neither class keeps state of its own, so whatever is set on the Requester, such as the
 * expiry callback, applies to the calls of both.
 */
#include "api.h"

namespace {

// T must be named at the call because no argument reveals it. A type fits when it has a static
// fromJson that accepts a Json.
template <typename T> Decoder<T> reader() {
    return [](const Json& json) { return T::fromJson(json); };
}

Requester& requester() {
    return Requester::instance();
}

// QString holds UTF-16 while the JSON library expects UTF-8 in std::string, so text from callers
// is converted here before it enters a body.
std::string utf8(const QString& text) {
    return text.toStdString();
}

} // namespace

Api& Api::instance() {
    static Api api;
    return api;
}

QCoro::Task<BannerDO> Api::getPublicBanner() {
    return requester().getAsSingle(QStringLiteral("/public/banner"), reader<BannerDO>(),
                                   {{"code", "home"}});
}

QCoro::Task<QList<PromptDO>> Api::getChatPrompts() {
    // The two unused filters are handed over as explicit nulls, not omitted.
    return requester().getAsList(
        QStringLiteral("/chat/prompts"), reader<PromptDO>(),
        {{"category_id", nullptr}, {"keyword", nullptr}, {"show_type", "1"}});
}

QCoro::Task<QList<PresetMessageDO>> Api::getChatPresetMessages() {
    return requester().getAsList(QStringLiteral("/chat/preset-messages"),
                                 reader<PresetMessageDO>());
}

QCoro::Task<QList<CreationTemplateDO>> Api::getCreationTemplates() {
    return requester().getAsList(QStringLiteral("/creation/templates"),
                                 reader<CreationTemplateDO>());
}

QCoro::Task<UserProfileDO> Api::getUserProfile() {
    return requester().getAsSingle(QStringLiteral("/user/profile"), reader<UserProfileDO>());
}

QCoro::Task<InviterDO> Api::getUserInviter() {
    return requester().getAsSingle(QStringLiteral("/user/inviter"), reader<InviterDO>());
}

QCoro::Task<ContentDO> Api::getPublicContent() {
    return requester().getAsSingle(QStringLiteral("/public/content"), reader<ContentDO>(),
                                   {{"code", "about"}});
}

QCoro::Task<AppUpgradeDO> Api::postPublicCheckUpgrade() {
    // The body is an empty object; a default-constructed Json would be null instead.
    return requester().postAsSingle(QStringLiteral("/public/check-upgrade"), reader<AppUpgradeDO>(),
                                    Json::object());
}

QCoro::Task<SmsCodeDO> Api::postAuthSendLoginCode(QString mobile) {
    return requester().postAsSingle(QStringLiteral("/auth/send-login-code"), reader<SmsCodeDO>(),
                                    {{"mobile", utf8(mobile)}});
}

// Both parameters are QStrings, so swapped arguments would compile unnoticed; the body names them,
// and its order does not matter.
QCoro::Task<TokenDO> Api::postAuthLogin(QString code, QString mobile) {
    return requester().postAsSingle(QStringLiteral("/auth/login"), reader<TokenDO>(),
                                    {{"mobile", utf8(mobile)}, {"code", utf8(code)}});
}

QCoro::Task<TokenDO> Api::postAuthAppleLogin(std::optional<QString> nickname,
                                             QString userIdentifier) {
    // An absent nickname becomes a JSON null, while an empty one stays the text "". Both branches
    // are Json to give the conditional a single type.
    return requester().postAsSingle(QStringLiteral("/auth/apple-login"), reader<TokenDO>(),
                                    {{"userIdentifier", utf8(userIdentifier)},
                                     {"nickname", nickname ? Json(utf8(*nickname)) : Json()},
                                     {"avatar", nullptr}});
}

QCoro::Task<ImageDO> Api::postPublicUploadImage(FilePart image) {
    return requester().postFormAsSingle(QStringLiteral("/public/upload-image"), reader<ImageDO>(),
                                        {{QStringLiteral("image"), std::move(image)}});
}

QCoro::Task<Bean> Api::postUserUploadAvatar(FilePart image) {
    return requester().postFormAsBean(QStringLiteral("/user/upload-avatar"),
                                      {{QStringLiteral("image"), std::move(image)}});
}

QCoro::Task<Bean> Api::postUserChangeNickname(QString nickname) {
    return requester().postAsBean(QStringLiteral("/user/change-nickname"),
                                  {{"nickname", utf8(nickname)}});
}

QCoro::Task<Bean> Api::postUserSetInviter(QString code) {
    return requester().postAsBean(QStringLiteral("/user/set-inviter"), {{"code", utf8(code)}});
}

QCoro::Task<Bean> Api::postPublicFeedback(QString content, QStringList images) {
    // Created as an array up front, so feedback without images carries [] and not null.
    Json list = Json::array();
    for (const QString& image : images)
        list.push_back(utf8(image));
    return requester().postAsBean(QStringLiteral("/public/feedback"),
                                  {{"content", utf8(content)}, {"images", std::move(list)}});
}

void Api::setUserExpiredCallback(std::function<void()> callback) {
    requester().setUserExpiredCallback(std::move(callback));
}

// Turns the conversation into role and content pairs in the given order. A user message "Hi"
// followed by the answer "Hello" becomes
// [{"role":"user","content":"Hi"},{"role":"assistant","content":"Hello"}]. A message without text
// is kept with content "", so no turn drops out. The new `text` is not added to the context; it
// travels in its own field.
Json ApiX::chatBody(const QString& text, const QList<MessageResultDO>& context,
                    const QString& systemPrompt) {
    Json messages = Json::array();
    for (const MessageResultDO& message : context)
        messages.push_back({{"role", message.isFromMe() ? "user" : "assistant"},
                            {"content", utf8(message.text.value_or(QString()))}});
    Json body = Json::object();
    body["text"] = utf8(text);
    body["stream"] = 1;
    body["system_prompt"] = utf8(systemPrompt);
    body["context"] = std::move(messages);
    return body;
}

// Not a coroutine itself: chatBody() runs during this call, so the request body is fixed before
// the caller asks the generator for its first message.
QCoro::AsyncGenerator<MessageResultDO> ApiX::sendChat(QString text, QPointer<CancelToken> cancel,
                                                      QList<MessageResultDO> context,
                                                      QString systemPrompt) {
    return requester().postAsStream(QStringLiteral("/chat/send"), reader<MessageResultDO>(),
                                    std::move(cancel), chatBody(text, context, systemPrompt));
}

// `fields` goes into the body unchanged, with no check against the template; templateId is sent as
// a number under "id".
QCoro::AsyncGenerator<MessageResultDO> ApiX::createWork(QPointer<CancelToken> cancel, Json fields,
                                                        qint64 templateId) {
    Json body = Json::object();
    body["id"] = templateId;
    body["stream"] = 1;
    body["fields"] = std::move(fields);
    return requester().postAsStream(QStringLiteral("/creation/create"), reader<MessageResultDO>(),
                                    std::move(cancel), std::move(body));
}
