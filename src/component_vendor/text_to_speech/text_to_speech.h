#pragma once

#include <QCoro/QCoroTask>
#include <QString>

// A voice asked of the engine, by name and locale ("zh-CN").
struct SpeechVoice {
    QString name;
    QString locale;
};

// Reads texts aloud. One process-wide instance; until a platform engine is installed the
// program runs with a quiet one that only logs, so a missing engine never interrupts a chat.
class TextToSpeech {
public:
    virtual ~TextToSpeech() = default;

    static TextToSpeech& instance();
    // Replaces the process-wide instance (the platform engine at start-up, fakes in tests);
    // nullptr returns to the quiet one. The caller keeps ownership.
    static void install(TextToSpeech* engine);

    // Prepares the engine (language "zh-CN"); safe to call again.
    virtual QCoro::Task<> init() = 0;
    // Stops what is being spoken, then speaks `text`. Never fails: engine errors are logged.
    virtual QCoro::Task<> speak(QString text) = 0;
    virtual void stop() = 0;
    // Reads in `voice` from now on; an engine without that voice keeps its current one.
    virtual QCoro::Task<> setVoice(SpeechVoice voice) {
        Q_UNUSED(voice);
        co_return;
    }
};
