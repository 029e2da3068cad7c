#pragma once

#include "text_to_speech.h"

#include <QObject>
#include <functional>

class QThread;
class SpeechWorker;

// Speech output on the platform's engine (Qt TextToSpeech). The engine runs on a thread of its
// own so that a back end that blocks never stalls the interface; a call that waits for the
// engine's answer waits a bounded time, and failures are logged, never thrown.
class PlatformTextToSpeech : public QObject, public TextToSpeech {
    Q_OBJECT

public:
    // `engineName` empty: the platform's default engine.
    explicit PlatformTextToSpeech(const QString& engineName = {});
    ~PlatformTextToSpeech() override;

    QCoro::Task<> init() override;
    QCoro::Task<> speak(QString text) override;
    void stop() override;
    QCoro::Task<> setVoice(SpeechVoice voice) override;

private:
    // Runs `job` on the speech thread; its answer, or why there is none.
    QCoro::Task<QString> ask(std::function<QString(SpeechWorker&)> job);

    QThread* m_thread;
    SpeechWorker* m_worker;
};
