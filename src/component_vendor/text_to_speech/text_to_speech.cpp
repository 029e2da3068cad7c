/*
 * Keeps the pointer behind the process-wide speech output and falls back to a static quiet object
 * while it is null, so instance() has something to return before install() and after
 * install(nullptr).
 */
#include "text_to_speech.h"

#include "framework/logger.h"

namespace {

// Used while no platform engine is installed.
class QuietTextToSpeech : public TextToSpeech {
public:
    QCoro::Task<> init() override { co_return; }
    QCoro::Task<> speak(QString text) override {
        L::i(QStringLiteral("开始文字转语音: ") + text);
        L::w(QStringLiteral("文字转语言失败: 没有可用的语音引擎"));
        co_return;
    }
    void stop() override {}
};

QuietTextToSpeech g_quiet;
TextToSpeech* g_installed = nullptr;

} // namespace

TextToSpeech& TextToSpeech::instance() {
    return g_installed ? *g_installed : g_quiet;
}

void TextToSpeech::install(TextToSpeech* engine) {
    g_installed = engine;
}
