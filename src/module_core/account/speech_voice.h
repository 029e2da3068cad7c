#pragma once

#include "component_vendor/text_to_speech/text_to_speech.h"
#include "module_core/account/gender.h"

#include <QCoro/QCoroTask>
#include <optional>

// The voice answers are read in for `gender`; nothing for `unknown`, which keeps the current one.
std::optional<SpeechVoice> speechVoiceFor(Gender gender);

// Hands the voice of `gender` to the speech output; `unknown` changes nothing.
QCoro::Task<> setSpeechGender(Gender gender);
