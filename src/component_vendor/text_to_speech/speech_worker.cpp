#include "speech_worker.h"

#include "voice_choice.h"

#include <QTextToSpeech>

SpeechWorker::SpeechWorker(QString engineName)
    : m_engineName(std::move(engineName)) {}

SpeechWorker::~SpeechWorker() = default;

QString SpeechWorker::ensureEngine() {
    if (m_engine)
        return {};
    if (!m_engineError.isEmpty())
        return m_engineError;
    auto engine = m_engineName.isEmpty() ? std::make_unique<QTextToSpeech>()
                                         : std::make_unique<QTextToSpeech>(m_engineName);
    if (engine->state() == QTextToSpeech::Error) {
        const QString error = engine->errorString();
        m_engineError = error.isEmpty() ? QStringLiteral("没有可用的语音引擎") : error;
        // Closing a speech-dispatcher client that never connected can stop inside the C
        // library's stream close with the process-wide stream list locked, freezing every
        // thread that opens a file next (the interface thread loading a cursor). The failed
        // engine is therefore never closed, and not made again.
        (void)engine.release();
        return m_engineError;
    }
    connect(engine.get(), &QTextToSpeech::errorOccurred, this,
            [this](QTextToSpeech::ErrorReason, const QString& error) {
                if (m_collecting)
                    m_collected = error;
                else
                    emit failed(error);
            });
    m_engine = std::move(engine);
    return {};
}

QString SpeechWorker::prepare(const QLocale& locale) {
    if (QString error = ensureEngine(); !error.isEmpty())
        return error;
    // Asking for a locale the engine lacks would leave it in its error state.
    const auto offered = chooseLocale(m_engine->availableLocales(), locale);
    if (!offered)
        return QStringLiteral("语音引擎不支持 ") + locale.bcp47Name() +
               QStringLiteral(", 使用默认声音");
    m_collecting = true;
    m_collected.clear();
    m_engine->setLocale(*offered);
    m_collecting = false;
    return m_collected;
}

QString SpeechWorker::say(const QString& text) {
    if (QString error = ensureEngine(); !error.isEmpty())
        return error;
    m_collecting = true;
    m_collected.clear();
    m_engine->stop(QTextToSpeech::BoundaryHint::Immediate);
    m_engine->say(text);
    m_collecting = false;
    return m_collected;
}

void SpeechWorker::stop() {
    if (m_engine)
        m_engine->stop(QTextToSpeech::BoundaryHint::Immediate);
}

QString SpeechWorker::useVoice(const SpeechVoice& voice) {
    if (QString error = ensureEngine(); !error.isEmpty())
        return error;
    const QList<QVoice> voices = m_engine->availableVoices();
    QList<OfferedVoice> offered;
    offered.reserve(voices.size());
    for (const QVoice& v : voices)
        offered.append({v.name(), v.locale()});
    const auto chosen = chooseVoice(offered, voice.name, QLocale(voice.locale));
    if (!chosen)
        return QStringLiteral("没有找到声音 ") + voice.name + QStringLiteral(", 保留当前声音");
    m_collecting = true;
    m_collected.clear();
    m_engine->setVoice(voices[*chosen]);
    m_collecting = false;
    return m_collected;
}
