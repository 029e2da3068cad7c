#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <functional>

// Turns speech into text. One process-wide instance; until a platform recogniser is installed
// the program runs with one that recognises nothing, so dictation simply stays empty.
class SpeechToText {
public:
    struct Result {
        QString text;
        bool final = false; // the recogniser will not change this text any more
    };

    virtual ~SpeechToText() = default;

    static SpeechToText& instance();
    // Replaces the process-wide instance (a platform recogniser, fakes in tests); nullptr
    // returns to the empty one. The caller keeps ownership.
    static void install(SpeechToText* recogniser);

    // Prepares the recogniser; safe to call again while started.
    virtual QCoro::Task<> init() = 0;
    // Listens until `stop`, reporting partial and final texts.
    virtual QCoro::Task<> start(std::function<void(const Result&)> onResult) = 0;
    virtual void stop() = 0;
    // Releases the recogniser (the frame is going away); `init` starts it again.
    virtual void dispose() = 0;
};
