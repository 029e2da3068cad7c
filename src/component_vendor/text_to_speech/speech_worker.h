#pragma once

#include "text_to_speech.h"

#include <QLocale>
#include <QObject>
#include <QString>
#include <memory>

class QTextToSpeech;

// Drives Qt's speech engine on the speech thread: engine back ends may block for seconds (a
// speech daemon being started, or one that no longer answers). The engine is made on first use;
// one that could not start stays the answer of every call. Each call returns what went wrong,
// or "".
class SpeechWorker : public QObject {
    Q_OBJECT

public:
    // `engineName` empty: the platform's default engine.
    explicit SpeechWorker(QString engineName);
    ~SpeechWorker() override;

    QString prepare(const QLocale& locale);
    QString say(const QString& text);
    void stop();
    QString useVoice(const SpeechVoice& voice);

signals:
    // An error the engine reported later, while speaking.
    void failed(const QString& error);

private:
    QString ensureEngine();

    QString m_engineName;
    std::unique_ptr<QTextToSpeech> m_engine;
    QString m_engineError;
    // Errors the engine reports during a call belong to that call's answer.
    bool m_collecting = false;
    QString m_collected;
};
