#pragma once

#include "answers/answer_source.h"

#include <cstdint>
#include <string>

namespace devserver {

// Turns the steps of one answer into the lines of the answer stream: each line is
// {"data": message} where the message carries the answer's id, role "assistant", the
// whole text so far and model details whose first choice has a finish reason on the
// last line only.
class AnswerLines {
public:
    AnswerLines(std::string model, std::int64_t createdSeconds);

    const std::string& id() const { return m_id; }
    Json message(const AnswerUpdate& update) const;
    std::string line(const AnswerUpdate& update) const;
    static std::string errorLine(const AnswerFailure& failure);

private:
    std::string m_id;
    std::string m_model;
    std::int64_t m_created;
};

} // namespace devserver
