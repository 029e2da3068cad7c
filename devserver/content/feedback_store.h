#pragma once

#include "core/envelope.h"

#include <mutex>
#include <string>

namespace devserver {

// Appends every feedback as one JSON line to "feedback.jsonl" in the data directory.
class FeedbackStore {
public:
    explicit FeedbackStore(std::string file);
    void append(const Json& entry);

private:
    std::string m_file;
    std::mutex m_mutex;
};

} // namespace devserver
