/*
 * Runs listening sessions on the system recogniser and publishes their text on the shared stream.
 * listen() hands the stream back while startListening() continues as a coroutine, so the session
 * may end before the recogniser is ready. The session number passed along is therefore compared
 * again after the wait and in each result callback.
 */
#include "system_stt.h"

#include "framework/actions.h"
#include "framework/failure.h"
#include "framework/logger.h"

namespace {

constexpr std::chrono::seconds longestListening{60};

QCoro::Task<> cancelRecognizer(SystemRecognizer* recognizer) {
    co_await recognizer->cancel();
}

} // namespace

SystemSTT::SystemSTT(SystemRecognizer* recognizer)
    : m_recognizer(recognizer) {}

QCoro::Task<> SystemSTT::ensureAvailable() {
    // A false answer is stored too, so later calls throw without asking again; if initialize()
    // itself throws, nothing is stored and the next call retries.
    if (!m_available) {
        auto initializing = m_recognizer->initialize(SystemRecognizer::Options{});
        m_available = co_await std::move(initializing);
    }
    L::i(QStringLiteral("语音转文字服务是否可用: ") +
         QLatin1String(*m_available ? "true" : "false"));
    if (!*m_available)
        throw TextFailure(
            QStringLiteral("语音转文字服务暂不可用哦, 请检查是否已授权或系统是否支持此功能"));
}

RecognizeStream& SystemSTT::listen() {
    spawn(startListening(beginSession()));
    return m_recognized;
}

QCoro::Task<> SystemSTT::startListening(int session) {
    try {
        co_await ensureAvailable();
    } catch (...) {
        if (isCurrent(session))
            m_recognized.addError(std::current_exception());
        co_return;
    }
    if (!isCurrent(session))
        co_return;
    m_recognizer->listen(QStringLiteral("zh"), true, longestListening,
                         [this, session](const QString& words) {
                             if (!isCurrent(session))
                                 return;
                             // What was said stays out of ordinary logs.
                             L::d(QStringLiteral("识别到语音: ") + words);
                             m_recognized.add({words});
                         });
}

QCoro::Task<RecognizeData> SystemSTT::stop() {
    co_await ensureAvailable();
    co_await m_recognizer->stop();
    // The session stays current while the recogniser stops, so a result delivered then still
    // counts; the text must be read before pushEmpty() replaces it.
    const RecognizeData last = latest();
    endSession();
    pushEmpty();
    co_return last;
}

QCoro::Task<> SystemSTT::cancel() {
    // Ended before the first wait, so results arriving meanwhile are dropped.
    endSession();
    co_await ensureAvailable();
    pushEmpty();
    if (m_recognizer->isListening())
        co_await m_recognizer->cancel();
}

void SystemSTT::dispose() {
    endSession();
    // The coroutine gets the recogniser pointer, not this object, so it needs only the recogniser
    // to stay alive.
    spawn(cancelRecognizer(m_recognizer));
    pushEmpty();
}
