/*
 * Starts speech output, together with speech input when the flag set by
 * prepareSpeechInputOnStart() is true; the flag is read anew at each start.
 */
#include "vendor_services.h"

#include "framework/logger.h"
#include "speech_to_text/speech_to_text.h"
#include "text_to_speech/text_to_speech.h"

#include <QCoro/QCoroTask>

namespace {

bool g_speechInput = false;

} // namespace

void prepareSpeechInputOnStart(bool phone) {
    g_speechInput = phone;
}

QCoro::Task<> startVendorServices() {
    if (!g_speechInput) {
        co_await TextToSpeech::instance().init();
        co_return;
    }
    // Phones dictate too; both start together.
    auto input = SpeechToText::instance().init();
    // A QCoro task begins running when called, so input is already under way here and is only
    // waited for afterwards.
    co_await TextToSpeech::instance().init();
    co_await std::move(input);
}

QCoro::Task<> initComponentVendor() {
    L::i(QStringLiteral("启动: initComponentVendor"));
    co_await startVendorServices();
}

void disposeSpeechInput() {
    SpeechToText::instance().dispose();
}
