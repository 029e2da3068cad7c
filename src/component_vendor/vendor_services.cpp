#include "vendor_services.h"

#include "text_to_speech/text_to_speech.h"

QCoro::Task<> startVendorServices() {
    co_await TextToSpeech::instance().init();
}
