#include "platform_text_to_speech.h"

#include "framework/actions.h"
#include "framework/logger.h"
#include "speech_worker.h"

#include <QCoro/QCoroSignal>
#include <QFutureWatcher>
#include <QPromise>
#include <QThread>
#include <chrono>
#include <memory>

namespace {

// Starting a speech daemon takes a few seconds; an engine silent for longer is stuck.
constexpr std::chrono::milliseconds answerLimit{8000};

QCoro::Task<> logPreparation(QCoro::Task<QString> answer) {
    const QString error = co_await std::move(answer);
    if (!error.isEmpty())
        L::w(QStringLiteral("语音引擎初始化失败: ") + error);
}

} // namespace

PlatformTextToSpeech::PlatformTextToSpeech(const QString& engineName)
    : m_thread(new QThread)
    , m_worker(new SpeechWorker(engineName)) {
    m_thread->setObjectName(QStringLiteral("speech"));
    m_worker->moveToThread(m_thread);
    connect(m_thread, &QThread::finished, m_worker, &QObject::deleteLater);
    connect(m_worker, &SpeechWorker::failed, this,
            [](const QString& error) { L::w(QStringLiteral("文字转语言失败: ") + error); });
    m_thread->start();
}

PlatformTextToSpeech::~PlatformTextToSpeech() {
    // Calls already asked get their answers first: the thread ends after the last of them.
    QMetaObject::invokeMethod(
        m_worker, [thread = m_thread] { thread->quit(); }, Qt::QueuedConnection);
    if (m_thread->wait(answerLimit)) {
        delete m_thread;
        return;
    }
    // The engine is stuck inside a call: leave its thread behind rather than abort the process.
    L::w(QStringLiteral("语音引擎无响应, 放弃等待其结束"));
}

QCoro::Task<QString> PlatformTextToSpeech::ask(std::function<QString(SpeechWorker&)> job) {
    auto promise = std::make_shared<QPromise<QString>>();
    const QFuture<QString> future = promise->future();
    promise->start();
    QMetaObject::invokeMethod(
        m_worker,
        [worker = m_worker, promise, job = std::move(job)] {
            promise->addResult(job(*worker));
            promise->finish();
        },
        Qt::QueuedConnection);
    QFutureWatcher<QString> watcher;
    watcher.setFuture(future);
    auto finished = qCoro(&watcher, &QFutureWatcher<QString>::finished, answerLimit);
    const auto answered = co_await std::move(finished);
    if (!answered)
        co_return QStringLiteral("语音引擎无响应");
    if (future.resultCount() == 0)
        co_return QStringLiteral("语音引擎已关闭");
    co_return future.result();
}

QCoro::Task<> PlatformTextToSpeech::init() {
    // iOS would first share the audio session here; the platforms built so far need nothing.
    // Start-up does not wait for the engine, which may take seconds to come up; a speak asked
    // meanwhile is queued behind the preparation.
    const QLocale chinese(QStringLiteral("zh-CN"));
    spawn(logPreparation(ask([chinese](SpeechWorker& worker) { return worker.prepare(chinese); })));
    co_return;
}

QCoro::Task<> PlatformTextToSpeech::speak(QString text) {
    L::i(QStringLiteral("开始文字转语音: ") + text);
    auto answer = ask([text](SpeechWorker& worker) { return worker.say(text); });
    const QString error = co_await std::move(answer);
    if (!error.isEmpty())
        L::w(QStringLiteral("文字转语言失败: ") + error);
}

void PlatformTextToSpeech::stop() {
    QMetaObject::invokeMethod(
        m_worker, [worker = m_worker] { worker->stop(); }, Qt::QueuedConnection);
}

QCoro::Task<> PlatformTextToSpeech::setVoice(SpeechVoice voice) {
    auto answer = ask([voice](SpeechWorker& worker) { return worker.useVoice(voice); });
    const QString error = co_await std::move(answer);
    if (!error.isEmpty())
        L::w(QStringLiteral("切换声音失败: ") + error);
}
