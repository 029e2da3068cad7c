#include "answer_subscription.h"

#include "framework/actions.h"

std::shared_ptr<AnswerSubscription>
AnswerSubscription::listen(QCoro::AsyncGenerator<MessageResultDO> stream, Handlers handlers) {
    std::shared_ptr<AnswerSubscription> self(new AnswerSubscription(std::move(handlers)));
    spawn(follow(std::move(stream), self)); // the frame keeps `self` until the stream ends
    return self;
}

QCoro::Task<> AnswerSubscription::follow(QCoro::AsyncGenerator<MessageResultDO> stream,
                                         std::shared_ptr<AnswerSubscription> self) {
    // A failure ends the generator, so at most one failure reaches the handler.
    try {
        auto it = co_await stream.begin();
        while (it != stream.end() && !self->m_cancelled) {
            self->m_handlers.record(*it);
            if (self->m_cancelled)
                break;
            co_await ++it;
        }
    } catch (...) {
        if (!self->m_cancelled)
            self->m_handlers.error(std::current_exception());
    }
    self->finish();
}

void AnswerSubscription::cancel() {
    if (m_finished)
        return;
    m_cancelled = true;
    finish();
}

void AnswerSubscription::finish() {
    if (m_finished)
        return;
    m_finished = true;
    // Handlers may own this subscription's last outside reference; keep them alive meanwhile.
    const Handlers handlers = std::move(m_handlers);
    m_handlers = {};
    if (handlers.done)
        handlers.done();
}
