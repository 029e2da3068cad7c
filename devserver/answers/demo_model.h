#pragma once

#include "answers/answer_source.h"

#include <chrono>

namespace devserver {

class StopSignal;

// The offline model: answers with a prepared Markdown text (see demoScript), given out a
// few characters at a time with a pause between steps.
class DemoModel : public AnswerSource {
public:
    DemoModel(std::chrono::milliseconds pace, const StopSignal& stopping);

    std::string modelName() const override { return "mirelo-demo"; }
    std::optional<AnswerFailure> answer(const AnswerRequest& request,
                                        const AnswerListener& listener) override;

private:
    std::chrono::milliseconds m_pace;
    const StopSignal& m_stopping;
};

} // namespace devserver
