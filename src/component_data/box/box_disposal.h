#pragma once

#include "box_value.h"

#include <memory>
#include <mutex>
#include <vector>

class BoxWorker;

// Frees the values that accepted writes replaced or removed, on a background thread: tearing
// down a large value (a long message list) is not the box thread's work. The lists that carry
// the values over are kept on both sides, so that handing values over allocates nothing once
// they have grown (an allocation per hand-over cost the box thread more than the hand-over).
class BoxDisposal {
public:
    explicit BoxDisposal(std::shared_ptr<BoxWorker> worker);

    // Box thread: collect values here, then hand them over.
    std::vector<std::shared_ptr<const BoxValue>>& collected() { return m_collected; }
    void handOver();

private:
    struct Shared {
        std::mutex mutex;
        std::vector<std::shared_ptr<const BoxValue>> handed;  // guarded
        bool taskPosted = false;                              // guarded
        std::vector<std::shared_ptr<const BoxValue>> freeing; // the worker's only
    };
    static void freeHanded(Shared& shared);

    std::shared_ptr<BoxWorker> m_worker;
    std::shared_ptr<Shared> m_shared; // the worker's tasks hold it too
    std::vector<std::shared_ptr<const BoxValue>> m_collected;
};
