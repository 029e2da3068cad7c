/*
 * Registers the two answer endpoints and turns their parameters into an AnswerRequest, either from
 * a question with its checked context or from a template with its field values. Both handlers end
 * in `answer`, which returns an envelope to a caller that wants no stream, or prepares a streamed
 * body on the response and returns nothing. The handlers and the count callback keep references
 * into the service context, so it must outlive the router and any answer still running.
 */
#include "answers/answer_routes.h"

#include "accounts/account_store.h"
#include "answers/answer_stream.h"
#include "answers/creation_prompt.h"
#include "answers/text_pieces.h"
#include "content/templates.h"
#include "core/endpoint_router.h"
#include "core/service_context.h"
#include "core/time_text.h"

namespace devserver {

namespace {
// The client sends the displayed text of earlier answers, which ends in a cursor mark
// while an answer was unfinished; the model should not see it.
std::string withoutCursor(std::string text) {
    // The mark takes three bytes in UTF-8 and is removed as a whole. Repeated marks at the end all
    // go, while one inside the text stays.
    const std::string cursor = "\u258C";
    while (text.size() >= cursor.size() &&
           text.compare(text.size() - cursor.size(), cursor.size(), cursor) == 0)
        text.erase(text.size() - cursor.size());
    return text;
}

// Keeps the order of the entries. No context gives an empty list, but one bad entry rejects the
// whole request.
std::vector<ChatTurn> contextTurns(const RequestParams& params) {
    const Json& context = params.value("context");
    if (context.is_null())
        return {};
    const ServiceError malformed(ErrorCode::BadRequest,
                                 "参数 context 应为 {role, content} 对象的列表");
    if (!context.is_array())
        throw malformed;
    std::vector<ChatTurn> turns;
    for (const Json& entry : context) {
        // The order of these tests matters: `[]` on a const object must not be used with a key
        // that is absent, so `contains` comes first.
        if (!entry.is_object() || !entry.contains("role") || !entry["role"].is_string() ||
            !entry.contains("content") || !entry["content"].is_string())
            throw malformed;
        const std::string role = entry["role"].get<std::string>();
        // A "system" turn is refused too; the system prompt has its own parameter.
        if (role != "user" && role != "assistant")
            throw ServiceError(ErrorCode::BadRequest, "context 中的 role 只能是 user 或 assistant");
        turns.push_back({role, withoutCursor(entry["content"].get<std::string>())});
    }
    return turns;
}

// "stream": 1 (what the client sends) or absent streams; 0 answers with one envelope.
bool wantsStream(const RequestParams& params) {
    const std::optional<std::int64_t> stream = params.optionalInteger("stream");
    return !stream || *stream != 0;
}

std::optional<Json> answer(EndpointCall& call, ServiceContext& context, AnswerRequest request) {
    const std::optional<std::int64_t> user = call.userId();
    // For a stream this callback runs after `answer` has returned, so `user` is captured by value.
    // Answers without a login are not counted.
    AnswerStreamSetup setup{context.answers, context.log, secondsSinceEpoch(context.now()),
                            [&accounts = context.accounts, user](const AnswerUpdate& last) {
                                if (user)
                                    accounts.countAnswer(*user, roughTokenCount(last.text));
                            }};
    // Takes effect only for a stream; completeAnswer doesn't look at it.
    setup.gzip = context.options.gzipStreams &&
                 call.header("Accept-Encoding").find("gzip") != std::string::npos;
    request.streamed = wantsStream(call.params());
    if (!request.streamed)
        return dataEnvelope(completeAnswer(request, setup));
    // The empty result means that the response is already set up and there is no envelope to send.
    streamAnswer(call.response(), std::move(request), std::move(setup));
    return std::nullopt;
}
} // namespace

void addAnswerRoutes(EndpointRouter& router, ServiceContext& context) {
    // With optional login a call may carry no user, which `answer` allows for.
    const Access access = context.options.chatNeedsLogin ? Access::Login : Access::OptionalLogin;

    router.add({Method::Post, "/chat/send", access,
                [&context](EndpointCall& call) -> std::optional<Json> {
                    const RequestParams& params = call.params();
                    AnswerRequest request;
                    request.question = params.requiredText("text");
                    if (request.question.empty())
                        throw ServiceError(ErrorCode::BadRequest, "请输入内容");
                    request.systemPrompt = params.optionalText("system_prompt").value_or("");
                    request.context = contextTurns(params);
                    return answer(call, context, std::move(request));
                },
                true});

    router.add({Method::Post, "/creation/create", access,
                [&context](EndpointCall& call) -> std::optional<Json> {
                    const RequestParams& params = call.params();
                    // The template is looked up first, so an unknown id is reported before the
                    // fields are examined.
                    const CreationTemplate* found = findTemplate(params.requiredInteger("id"));
                    if (!found)
                        throw ServiceError(ErrorCode::NotFound, "模板不存在");
                    return answer(call, context, creationRequest(*found, params.value("fields")));
                },
                true});
}

} // namespace devserver
