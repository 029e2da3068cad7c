// chat: one question, its answer printed as it grows. A stop-gap until the chat state holder
// sends for the command line too; it reads a session but never writes one.
#include "answer_printer.h"
#include "commands.h"

#include "component_data/data_source/local/prefs/prefs.h"
#include "component_data/data_source/remote/api.h"
#include "component_data/model/chat/prompt_attachment_do.h"
#include "component_data/model/chat/session_do.h"
#include "framework/failure.h"
#include "framework/persist/value_store.h"

#include <algorithm>

namespace {

// The chat keeps each session's messages, newest first, under this key and the session id.
const QString messageListKey = QStringLiteral("ChatBLoC/messageList/");
constexpr qsizetype maxContextMessages = 20;

// What the chat sends along with a question: the messages of the last hour, at most twenty,
// oldest first.
QList<MessageResultDO> recentContext(qint64 sessionId) {
    const ValueStore* values = ValueStore::current();
    const auto stored =
        values ? values->read(messageListKey + QString::number(sessionId)) : std::nullopt;
    if (!stored)
        return {};
    QList<MessageResultDO> context;
    for (const MessageResultDO& message : MessageResultDO::fromJsonList(*stored)) {
        if (context.size() == maxContextMessages || !message.inLastHour())
            break;
        context.append(message);
    }
    std::reverse(context.begin(), context.end());
    return context;
}

} // namespace

QCoro::Task<> runChat(const Invocation& invocation, CliOutput& output) {
    QString systemPrompt;
    QList<MessageResultDO> context;
    if (invocation.sessionId) {
        const std::optional<SessionDO> session =
            Prefs::instance().getSession(*invocation.sessionId);
        if (!session)
            throw TextFailure(QStringLiteral("会话不存在: %1").arg(*invocation.sessionId));
        if (session->systemPrompt)
            systemPrompt = session->systemPrompt->content.value_or(QString());
        context = recentContext(*invocation.sessionId);
    }
    // As the chat sends a question without attachment: the (empty) attachment text, a line
    // break, then the text as typed.
    const PromptAttachmentDO noAttachment;
    const QString question = co_await noAttachment.buildPrompt() + u'\n' + invocation.arguments[0];
    CancelToken cancel;
    co_await printAnswer(ApiX::sendChat(question, &cancel, context, systemPrompt), output);
}
