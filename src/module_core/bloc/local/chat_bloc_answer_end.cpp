// How an answer that ended early is marked, and what a logged-out user is told.
#include "chat_bloc.h"
#include "framework/toasts.h"
#include "module_core/account/biz.h"
#include "module_core/router/navigator.h"

void ChatBLoC::markLiveAnswer(MessageResultDO::Ending ending) {
    if (!isProcessing() || m_disposed || m_messageList->size() == 0)
        return;
    MessageResultDO newest = m_messageList->at(0);
    if (newest.isFromMe() || newest.isFinished() ||
        newest.ending() != MessageResultDO::Ending::none)
        return;
    newest.setEnding(ending);
    m_messageList->replaceAt(0, newest);
}

void ChatBLoC::reportLoginNeeded() {
    Toasts::instance()->show(QStringLiteral("请先登录后再提问"));
    Navigator::instance()->push(QStringLiteral("/user/login"));
}
