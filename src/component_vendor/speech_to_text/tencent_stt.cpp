/*
 * Runs listening sessions on one cloud controller, which init() must have built before listen()
 * can recognise anything. recognize() asks for the microphone, then starts the controller, whose
 * events reach onRecognized() only while their session is current. Finished sentences gather in
 * m_sentences, and partial texts are published behind them. stop(), cancel() and dispose() each
 * end the session, clear those sentences and push an empty value, so the next session starts
 * blank.
 */
#include "tencent_stt.h"

#include "component_constant/l10n/localized_strings.h"
#include "component_constant/resource/app_settings.h"
#include "framework/actions.h"
#include "framework/logger.h"

namespace {

QCoro::Task<bool> grantedWithoutAsking() {
    co_return true;
}

QCoro::Task<SpeechCredentials> credentialsFromSettings() {
    co_return SpeechCredentials{.appId = AppSettings::speechAppId().toLongLong(),
                                .secretId = AppSettings::speechSecretId(),
                                .secretKey = AppSettings::speechSecretKey(),
                                .token = QString()};
}

// The parameter owns the controller, which keeps it alive until release() has completed.
QCoro::Task<> releaseController(std::unique_ptr<ASRController> controller) {
    co_await controller->release();
}

// cancel() has already reset the session by the time this runs, so a failing stop is logged
// instead of reaching its caller.
QCoro::Task<> stopQuietly(ASRController* controller) {
    try {
        co_await controller->stop();
    } catch (...) {
        L::w(QStringLiteral("停止语音识别失败: ") + failureText(std::current_exception()));
    }
}

} // namespace

TencentSTT::TencentSTT(Platform platform)
    : m_platform(std::move(platform)) {
    // Either function may be left empty by the caller; filling the gaps here lets the other
    // methods call both without a check.
    if (!m_platform.requestMicrophone)
        m_platform.requestMicrophone = grantedWithoutAsking;
    if (!m_platform.credentials)
        m_platform.credentials = credentialsFromSettings;
}

TencentSTT::~TencentSTT() = default;

QCoro::Task<> TencentSTT::init() {
    // The flag covers the waits below, during which m_controller is still null: a second init()
    // returns at once instead of building another controller.
    if (m_controller || m_initialising)
        co_return;
    m_initialising = true;
    try {
        const SpeechCredentials credentials = co_await m_platform.credentials();
        ASRControllerConfig config;
        config.appID = credentials.appId;
        config.secretID = credentials.secretId;
        config.secretKey = credentials.secretKey;
        config.token = credentials.token;
        m_controller = co_await config.build();
    } catch (...) {
        // A failure ends here: init() completes normally, m_controller stays null and the flag is
        // cleared, so a later init() can try again.
        const std::exception_ptr error = std::current_exception();
        L::w(QStringLiteral("腾讯语音识别初始化失败, 暂时无法使用 ") + failureText(error) +
             QStringLiteral(", ") + failureTrace(error));
    }
    m_initialising = false;
}

RecognizeStream& TencentSTT::listen() {
    spawn(recognize(beginSession()));
    return m_recognized;
}

QCoro::Task<> TencentSTT::recognize(int session) {
    const bool granted = co_await m_platform.requestMicrophone();
    // The permission request may take a while, and a session ended in the meantime must neither
    // report an error nor start the controller.
    if (!isCurrent(session))
        co_return;
    if (!granted) {
        m_recognized.addError(std::make_exception_ptr(TextFailure(
            S::current().app_name() + QStringLiteral("需要您的麦克风权限才能进行语言识别哦"))));
        co_return;
    }
    // This case is only logged; the stream receives neither a value nor an error.
    if (!m_controller) {
        L::w(QStringLiteral("语音识别未初始化, 无法识别"));
        co_return;
    }
    ASRController::Events events{.data =
                                     [this, session](const ASRData& data) {
                                         // The number captured at the start is compared for each
                                         // event, so late data cannot enter the sentences or the
                                         // stream of a newer session.
                                         if (isCurrent(session))
                                             onRecognized(data);
                                     },
                                 .error =
                                     [this, session](std::exception_ptr error) {
                                         if (isCurrent(session))
                                             m_recognized.addError(error);
                                     },
                                 .done = [] {}};
    try {
        auto recording = m_controller->recognize(std::move(events));
        co_await std::move(recording);
    } catch (...) {
        if (isCurrent(session))
            m_recognized.addError(std::current_exception());
    }
}

void TencentSTT::onRecognized(const ASRData& data) {
    // The type is enough at info level: what was said stays out of ordinary logs.
    L::i(QStringLiteral("识别类型: ") + asrDataTypeName(data.type));
    L::d(QStringLiteral("识别类型: ") + asrDataTypeName(data.type) + QStringLiteral(", 内容: ") +
         data.text.value_or(QStringLiteral("null")));
    switch (data.type) {
    case ASRDataType::SLICE: {
        // With "A" and "B" kept, a slice "C" publishes "A\nB" followed directly by "C". The slice
        // itself is not stored, so the next one replaces it in the published text.
        QString text = m_sentences.join(u'\n');
        m_recognized.add({text + data.text.value_or(QString())});
        break;
    }
    case ASRDataType::SEGMENT:
        // A completed sentence is only stored here; it shows up in the stream with the next slice.
        m_sentences.append(data.text.value_or(QString()));
        break;
    case ASRDataType::SUCCESS:
        break;
    }
}

QCoro::Task<RecognizeData> TencentSTT::stop() {
    if (m_controller)
        co_await m_controller->stop();
    // Read after the controller has stopped, so slices delivered during the wait are included, and
    // before pushEmpty() overwrites the value.
    const RecognizeData last = latest();
    endSession();
    m_sentences.clear();
    pushEmpty();
    co_return last;
}

QCoro::Task<> TencentSTT::cancel() {
    // Unlike stop(), the session ends before the controller is stopped, so whatever it still
    // delivers is discarded.
    endSession();
    m_sentences.clear();
    pushEmpty();
    if (m_controller)
        co_await stopQuietly(m_controller.get());
}

void TencentSTT::dispose() {
    endSession();
    // Moving the controller out leaves m_controller null at once, so the next init() builds a new
    // one without waiting for the release.
    if (m_controller)
        spawn(releaseController(std::move(m_controller)));
    m_sentences.clear();
    pushEmpty();
}
