/*
 * Registers the login-only endpoints that show a user's profile and invitation figures and change
 * the avatar, nickname and inviter. The handlers keep no state of their own: they take the
 * logged-in user's id from the call and read or write the account store under it. Reads work on a
 * copy of the record, so a reply can be slightly older than the store. The captured context must
 * outlive the registered handlers.
 */
#include "accounts/user_routes.h"

#include "accounts/account_store.h"
#include "core/endpoint_router.h"
#include "core/service_context.h"
#include "media/upload_store.h"

#include <QList>
#include <QString>

#include <algorithm>
#include <cctype>

namespace devserver {

namespace {
constexpr int maxNicknameLength = 20;

// The record is looked up separately from the login check, so it may be absent; that is reported
// as a lost login instead of dereferencing an empty optional.
UserRecord loggedInRecord(ServiceContext& context, EndpointCall& call) {
    std::optional<UserRecord> user = context.accounts.user(call.loggedInUser());
    if (!user)
        throw ServiceError(ErrorCode::LoginRequired, "登录已失效, 请重新登录");
    return *user;
}

Json profileRecord(const UserRecord& user) {
    // Unset values stay in the JSON as null, so the reply has the same keys for every account.
    const auto text = [](const std::optional<std::string>& value) {
        return value ? Json(*value) : Json(nullptr);
    };
    return Json{{"id", user.id},
                {"username", "mirelo_" + std::to_string(user.id)},
                {"mobile", user.mobile.empty() ? Json(nullptr) : Json(user.mobile)},
                {"nickname", text(user.nickname)},
                {"avatar", text(user.avatar)},
                {"message_count", user.messageCount},
                {"token_count", user.tokenCount},
                {"created_at", user.createdAt},
                {"invite_code", user.inviteCode}};
}
} // namespace

void addUserRoutes(EndpointRouter& router, ServiceContext& context) {
    router.add({Method::Get, "/user/profile", Access::Login,
                [&context](EndpointCall& call) -> std::optional<Json> {
                    return dataEnvelope(profileRecord(loggedInRecord(context, call)));
                }});

    router.add({Method::Get, "/user/inviter", Access::Login,
                [&context](EndpointCall& call) -> std::optional<Json> {
                    const UserRecord user = loggedInRecord(context, call);
                    // "inviter_code" is the user's own code to pass on, and "count" is how many
                    // users entered it.
                    return dataEnvelope(Json{{"user_id", user.id},
                                             {"inviter_code", user.inviteCode},
                                             {"count", context.accounts.invitedCount(user.id)}});
                }});

    router.add({Method::Post, "/user/upload-avatar", Access::Login,
                [&context](EndpointCall& call) -> std::optional<Json> {
                    // The image is stored first, so if that throws, the old avatar URL stays in
                    // place.
                    const std::string name = context.uploads.storeImageField(call.request());
                    const std::string url = call.origin() + UploadStore::urlPath(name);
                    context.accounts.setAvatar(call.loggedInUser(), url);
                    return beanEnvelope("头像已更新", Json{{"url", url}});
                }});

    router.add({Method::Post, "/user/change-nickname", Access::Login,
                [&context](EndpointCall& call) -> std::optional<Json> {
                    const std::string nickname = call.params().requiredText("nickname");
                    if (nickname.empty())
                        throw ServiceError(ErrorCode::BadRequest, "昵称不能为空");
                    // Counts Unicode code points, not bytes: 20 common Chinese characters take 60
                    // bytes in UTF-8 and still pass.
                    if (QString::fromStdString(nickname).toUcs4().size() > maxNicknameLength)
                        throw ServiceError(ErrorCode::BadRequest, "昵称不能超过 20 个字");
                    context.accounts.setNickname(call.loggedInUser(), nickname);
                    return beanEnvelope("昵称已修改");
                }});

    router.add({Method::Post, "/user/set-inviter", Access::Login,
                [&context](EndpointCall& call) -> std::optional<Json> {
                    std::string code = call.params().requiredText("code");
                    if (code.empty())
                        throw ServiceError(ErrorCode::BadRequest, "请输入邀请码");
                    // Lets the code be typed in either case, "ab12" becoming "AB12". The unsigned
                    // char parameter keeps std::toupper defined for bytes above 127.
                    std::transform(code.begin(), code.end(), code.begin(), [](unsigned char c) {
                        return static_cast<char>(std::toupper(c));
                    });
                    context.accounts.setInviter(call.loggedInUser(), code);
                    return beanEnvelope("邀请码填写成功");
                }});
}

} // namespace devserver
