#include "vendor_services.h"

#include "framework/logger.h"
#include "speech_to_text/speech_to_text.h"
#include "text_to_speech/text_to_speech.h"

#include <QCoro/QCoroTask>

QCoro::Task<> startVendorServices() {
#if defined(Q_OS_ANDROID) || defined(Q_OS_IOS)
    // Phones dictate too; both start together.
    auto input = SpeechToText::instance().init();
    co_await TextToSpeech::instance().init();
    co_await std::move(input);
#else
    co_await TextToSpeech::instance().init();
#endif
}

QCoro::Task<> initComponentVendor() {
    L::i(QStringLiteral("启动: initComponentVendor"));
    co_await startVendorServices();
}

void disposeSpeechInput() {
    SpeechToText::instance().dispose();
}
