// chat: one question through the chat state holder, as the chat screen sends it, so a session
// continued here keeps its context and summary and shows in the program afterwards.
#include "answer_printer.h"
#include "commands.h"

#include "component_data/data_source/local/prefs/prefs.h"
#include "component_data/model/chat/session_do.h"
#include "framework/failure.h"
#include "module_core/bloc/local/chat_bloc.h"

#include <QCoro/QCoroSignal>

namespace {

SessionDO sessionToContinue(const Invocation& invocation, CliOutput& output) {
    if (!invocation.sessionId) {
        SessionDO fresh = SessionDO::newSession();
        output.note(QStringLiteral("新会话: %1").arg(*fresh.id));
        return fresh;
    }
    std::optional<SessionDO> stored = Prefs::instance().getSession(*invocation.sessionId);
    if (!stored)
        throw TextFailure(QStringLiteral("会话不存在: %1").arg(*invocation.sessionId));
    return *stored;
}

} // namespace

QCoro::Task<> runChat(const Invocation& invocation, CliOutput& output) {
    const SessionDO session = sessionToContinue(invocation, output);
    ChatBLoC* chat = ChatBLoC::of(*session.id);
    chat->setUpSession(session);
    chat->setUpMessageList();
    chat->init();

    AnswerPrinter printer(output);
    bool asked = false; // the stored history is not printed, only what follows the question
    Subscription shown = chat->messageList().listen([&](const QList<MessageResultDO>& messages) {
        if (messages.isEmpty())
            return;
        if (messages.first().isFromMe())
            asked = true;
        else if (asked)
            printer.show(messages.first().text.value_or(QString()));
    });
    std::exception_ptr failure;
    QObject::connect(chat, &ChatBLoC::answerFailed, chat,
                     [&failure](std::exception_ptr error) { failure = error; });

    std::exception_ptr refused;
    try {
        const QString question = invocation.arguments[0];
        co_await chat->performSendText(question);
        while (chat->isProcessing())
            co_await qCoro(chat, &ChatBLoC::sendingStatusChanged);
    } catch (...) {
        refused = std::current_exception();
    }
    if (asked)
        printer.end();
    shown.cancel();
    chat->dispose(); // writes the messages back
    if (refused)
        std::rethrow_exception(refused);
    if (failure)
        std::rethrow_exception(failure);
}
