/*
 * Maps a gender to a fixed voice and hands it to the speech output.
 */
#include "speech_voice.h"

std::optional<SpeechVoice> speechVoiceFor(Gender gender) {
    switch (gender) {
    case Gender::male:
        return SpeechVoice{QStringLiteral("Li-mu"), QStringLiteral("zh-CN")};
    case Gender::female:
        return SpeechVoice{QStringLiteral("Yu-shu"), QStringLiteral("zh-CN")};
    case Gender::unknown:
        break;
    }
    // Placed after the switch so that a value cast from outside the enumeration gives nothing too.
    return std::nullopt;
}

QCoro::Task<> setSpeechGender(Gender gender) {
    const std::optional<SpeechVoice> voice = speechVoiceFor(gender);
    if (!voice)
        co_return;
    auto applying = TextToSpeech::instance().setVoice(*voice);
    co_await std::move(applying);
}
