#pragma once

#include "speech_to_text.h"
#include "system_recognizer.h"

#include <optional>

// Speech input through the operating system's recogniser (Apple phones). Every operation first
// checks that the recogniser can be used; it is prepared only once, whatever the answer.
class SystemSTT : public SpeechToText {
public:
    // `recognizer` stays owned by the caller.
    explicit SystemSTT(SystemRecognizer* recognizer);

    RecognizeStream& listen() override;
    QCoro::Task<RecognizeData> stop() override;
    QCoro::Task<> cancel() override;
    void dispose() override;

    // Absent until the first check.
    std::optional<bool> available() const { return m_available; }

private:
    QCoro::Task<> ensureAvailable();
    QCoro::Task<> startListening(int session);

    SystemRecognizer* m_recognizer;
    std::optional<bool> m_available;
};
