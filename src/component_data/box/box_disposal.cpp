/*
 * Moves values the box no longer needs to a worker thread, which drops them. They pass from
 * m_collected to handed under the mutex, then to freeing, which the task clears outside the lock.
 */
#include "box_disposal.h"

#include "box_worker.h"

#include <utility>

BoxDisposal::BoxDisposal(std::shared_ptr<BoxWorker> worker)
    : m_worker(std::move(worker))
    , m_shared(std::make_shared<Shared>()) {}

void BoxDisposal::handOver() {
    if (m_collected.empty())
        return;
    bool post = false;
    {
        std::lock_guard lock(m_shared->mutex);
        if (m_shared->handed.empty()) {
            m_shared->handed.swap(m_collected); // the empty list comes back for the next values
        } else {
            for (auto& value : m_collected)
                m_shared->handed.push_back(std::move(value));
            m_collected.clear();
        }
        // A posted task that has not yet swapped the lists takes these values too, so one task is
        // enough.
        post = !std::exchange(m_shared->taskPosted, true);
    }
    if (post)
        m_worker->post([shared = m_shared] { freeHanded(*shared); });
}

void BoxDisposal::freeHanded(Shared& shared) {
    {
        std::lock_guard lock(shared.mutex);
        shared.freeing.swap(shared.handed);
        shared.taskPosted = false;
    }
    shared.freeing.clear(); // the values go here, the list's room stays
}
