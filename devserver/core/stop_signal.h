#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace devserver {

// Raised once when the server stops, so paced answers end at once instead of holding the
// worker threads that stopping waits for.
class StopSignal {
public:
    void raise();
    bool raised() const;
    // Sleeps for `duration` unless the signal is raised first; true when it was raised.
    bool waitFor(std::chrono::milliseconds duration) const;

private:
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_changed;
    bool m_raised = false;
};

} // namespace devserver
