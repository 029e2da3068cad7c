#include "voice_session.h"

#include "component_vendor/speech_to_text/speech_to_text.h"
#include "framework/actions.h"
#include "framework/error_handler.h"
#include "framework/failure.h"
#include "framework/logger.h"

namespace {

QCoro::Task<> cancelQuietly() {
    try {
        co_await SpeechToText::instance().cancel();
    } catch (...) {
        L::w(QStringLiteral("取消语音识别失败: ") + failureText(std::current_exception()));
    }
}

} // namespace

VoiceSession::VoiceSession(QObject* parent)
    : QObject(parent) {}

VoiceSession::~VoiceSession() {
    if (m_listening)
        cancel();
}

void VoiceSession::start() {
    if (m_listening)
        return;
    m_listening = true;
    RecognizeStream& states = SpeechToText::instance().listen();
    // The value delivered while subscribing is the previous session's: it is not shown. A
    // failure delivered then is this session's (a refused microphone reported at once).
    m_replaying = true;
    m_states = states.listen(
        [this](const RecognizeData& data) {
            // Stopping ends with the empty value that starts the next session: the sheet keeps
            // what it shows.
            if (!m_replaying && !(m_stopping && data.text.isEmpty()))
                emit recognized(data.text);
        },
        [](std::exception_ptr error) { handleError(error); });
    m_replaying = false;
}

void VoiceSession::stop() {
    m_stopping = true;
    spawn(stopRecognition());
}

QCoro::Task<> VoiceSession::stopRecognition() {
    QPointer<VoiceSession> alive = this;
    try {
        auto stopping = SpeechToText::instance().stop();
        co_await std::move(stopping);
    } catch (...) {
        handleError(std::current_exception());
        if (alive)
            m_stopping = false;
        co_return;
    }
    if (!alive)
        co_return;
    m_listening = false;
    m_states.cancel();
    emit stopped();
}

void VoiceSession::cancel() {
    if (!m_listening)
        return;
    m_listening = false;
    m_states.cancel();
    spawn(cancelQuietly());
}
