#include "speech_to_text.h"

#include "framework/logger.h"

namespace {

// Used while no platform recogniser is installed.
class SilentSpeechToText : public SpeechToText {
public:
    QCoro::Task<> init() override { co_return; }
    QCoro::Task<> start(std::function<void(const Result&)>) override {
        L::w(QStringLiteral("语音识别不可用: 没有可用的识别引擎"));
        co_return;
    }
    void stop() override {}
    void dispose() override {}
};

SilentSpeechToText g_silent;
SpeechToText* g_installed = nullptr;

} // namespace

SpeechToText& SpeechToText::instance() {
    return g_installed ? *g_installed : g_silent;
}

void SpeechToText::install(SpeechToText* recogniser) {
    g_installed = recogniser;
}
