/*
 * A one-way flag that wakes every waiting thread when it is set; it is read and written only under
 * the mutex.
 */
#include "core/stop_signal.h"

namespace devserver {

void StopSignal::raise() {
    {
        std::lock_guard lock(m_mutex);
        m_raised = true;
    }
    m_changed.notify_all();
}

bool StopSignal::raised() const {
    std::lock_guard lock(m_mutex);
    return m_raised;
}

bool StopSignal::waitFor(std::chrono::milliseconds duration) const {
    std::unique_lock lock(m_mutex);
    // The predicate covers a raise that came before the wait and ignores spurious wake-ups.
    return m_changed.wait_for(lock, duration, [this] { return m_raised; });
}

} // namespace devserver
