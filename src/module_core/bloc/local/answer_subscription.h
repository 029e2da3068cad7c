#pragma once

#include "component_data/model/chat/message_result_do.h"

#include <QCoro/QCoroAsyncGenerator>
#include <exception>
#include <functional>
#include <memory>

// Follows one streamed answer: each record, each failure, and the end. The end is also
// delivered when the subscription is cancelled before the stream has ended, and only once.
// After a cancel nothing else is delivered, whatever the stream still does.
class AnswerSubscription {
public:
    struct Handlers {
        std::function<void(const MessageResultDO&)> record;
        std::function<void(std::exception_ptr)> error;
        std::function<void()> done;
    };

    static std::shared_ptr<AnswerSubscription> listen(QCoro::AsyncGenerator<MessageResultDO> stream,
                                                      Handlers handlers);

    void cancel();
    bool isActive() const { return !m_finished; }

private:
    explicit AnswerSubscription(Handlers handlers)
        : m_handlers(std::move(handlers)) {}
    static QCoro::Task<> follow(QCoro::AsyncGenerator<MessageResultDO> stream,
                                std::shared_ptr<AnswerSubscription> self);
    void finish();

    Handlers m_handlers;
    bool m_cancelled = false;
    bool m_finished = false;
};
