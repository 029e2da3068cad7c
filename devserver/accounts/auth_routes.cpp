/*
 * Registers the three public POST endpoints through which a client obtains an access token. Phone
 * login takes two calls: the first stores a code under the checked number and writes it to the
 * log, the second must present the same number and code before the account store is asked for a
 * token. Apple login takes a single call. The handlers capture the service context by reference,
 * so it has to outlive the router they are added to. Bad input and rejected codes leave as
 * ServiceError before a token is issued.
 */
#include "accounts/auth_routes.h"

#include "accounts/account_store.h"
#include "accounts/sms_codes.h"
#include "core/endpoint_router.h"
#include "core/server_log.h"
#include "core/service_context.h"

#include <regex>

namespace devserver {

namespace {
// Mainland mobile numbers: eleven digits starting with 1.
std::string checkedMobile(const RequestParams& params) {
    const std::string mobile = params.requiredText("mobile");
    if (mobile.empty())
        throw ServiceError(ErrorCode::BadRequest, "请输入手机号");
    // Built once, on the first call that gets here, and then shared. regex_match has to cover the
    // whole text, so a "+86" prefix or a space inside the number is refused.
    static const std::regex pattern("1[0-9]{10}");
    if (!std::regex_match(mobile, pattern))
        throw ServiceError(ErrorCode::BadRequest, "请输入正确的手机号");
    return mobile;
}

// A registration gets a token type other than "login"; the client then asks for an
// invitation code.
Json tokenRecord(const IssuedToken& token) {
    return Json{{"access_token", token.accessToken},
                {"expire_in", token.expiresInSeconds},
                {"type", token.newAccount ? "register" : "login"}};
}
} // namespace

void addAuthRoutes(EndpointRouter& router, ServiceContext& context) {
    router.add({Method::Post, "/auth/send-login-code", Access::Public,
                [&context](EndpointCall& call) -> std::optional<Json> {
                    const std::string mobile = checkedMobile(call.params());
                    const std::string code = context.smsCodes.issue(mobile);
                    // No SMS gateway here: the log is where the code is delivered.
                    context.log.info("SMS code for " + mobile + ": " + code + " (valid " +
                                     std::to_string(SmsCodes::lifetime.count()) + " minutes)");
                    // The "code" field is present but null, so the reply does not reveal the code;
                    // "interval" tells the client how many seconds to wait before offering a
                    // resend.
                    return dataEnvelope(
                        Json{{"code", nullptr}, {"interval", SmsCodes::resendIntervalSeconds}});
                }});

    router.add({Method::Post, "/auth/login", Access::Public,
                [&context](EndpointCall& call) -> std::optional<Json> {
                    const std::string mobile = checkedMobile(call.params());
                    const std::string code = call.params().requiredText("code");
                    if (code.empty())
                        throw ServiceError(ErrorCode::BadRequest, "请输入验证码");
                    // An accepted code is already used up when this returns, so if the login below
                    // throws, the user has to request a new one. The other cases throw and
                    // therefore need no break.
                    switch (context.smsCodes.verify(mobile, code)) {
                    case CodeCheck::Accepted:
                        break;
                    case CodeCheck::Wrong:
                        throw ServiceError(ErrorCode::BadRequest, "验证码错误");
                    case CodeCheck::Expired:
                        throw ServiceError(ErrorCode::BadRequest, "验证码已过期, 请重新获取");
                    case CodeCheck::NoneSent:
                        throw ServiceError(ErrorCode::BadRequest, "请先获取验证码");
                    }
                    const IssuedToken token = context.accounts.loginWithMobile(mobile);
                    context.log.info(std::string(token.newAccount ? "registered " : "logged in ") +
                                     mobile);
                    return dataEnvelope(tokenRecord(token));
                }});

    router.add({Method::Post, "/auth/apple-login", Access::Public,
                [&context](EndpointCall& call) -> std::optional<Json> {
                    const std::string appleId = call.params().requiredText("userIdentifier");
                    if (appleId.empty())
                        throw ServiceError(ErrorCode::BadRequest, "缺少参数: userIdentifier");
                    // An empty nickname is turned into an absent one, so the store receives either
                    // real text or nothing.
                    std::optional<std::string> nickname = call.params().optionalText("nickname");
                    if (nickname && nickname->empty())
                        nickname.reset();
                    const IssuedToken token = context.accounts.loginWithApple(appleId, nickname);
                    context.log.info(std::string(token.newAccount ? "registered " : "logged in ") +
                                     "an Apple account");
                    return dataEnvelope(tokenRecord(token));
                }});
}

} // namespace devserver
