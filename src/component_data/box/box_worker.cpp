#include "box_worker.h"

#if defined(__linux__)
#include <pthread.h>
#include <sched.h>
#endif

namespace {

// Handing work to this thread must not push the handing thread (the interface's) off its
// processor: on Linux a batch thread gets its full share of processor time but does not preempt
// the thread that woke it.
void yieldToWakers() {
#if defined(__linux__)
    sched_param param{};
    param.sched_priority = 0;
    pthread_setschedparam(pthread_self(), SCHED_BATCH, &param); // a hint: failure changes nothing
#endif
}

} // namespace

BoxWorker::BoxWorker()
    : m_thread([this] { run(); }) {}

BoxWorker::~BoxWorker() {
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_one();
    m_thread.join();
}

void BoxWorker::post(std::function<void()> task) {
    {
        std::lock_guard lock(m_mutex);
        m_tasks.push_back(std::move(task));
    }
    m_wake.notify_one();
}

void BoxWorker::run() {
    yieldToWakers();
    for (;;) {
        std::function<void()> task;
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stopping || !m_tasks.empty(); });
            if (m_tasks.empty())
                return;
            task = std::move(m_tasks.front());
            m_tasks.pop_front();
        }
        task(); // tasks catch their own failures
    }
}
