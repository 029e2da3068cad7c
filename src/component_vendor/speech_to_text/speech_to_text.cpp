/*
 * Returns the installed recogniser if there is one; otherwise the cloud one, built the first time
 * it is needed.
 */
#include "speech_to_text.h"

#include "tencent_stt.h"

namespace {

SpeechToText* g_installed = nullptr;

} // namespace

SpeechToText& SpeechToText::instance() {
    if (g_installed)
        return *g_installed;
    static TencentSTT cloud;
    return cloud;
}

void SpeechToText::install(SpeechToText* recogniser) {
    g_installed = recogniser;
}
