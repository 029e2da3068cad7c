/*
 * Forwards the settings page's changes to the shared code that carries them out: ProfileEdits,
 * setSpeechGender() and clearChatHistory(). The methods for views spawn the matching perform
 * coroutine through userAction().
 */
#include "settings_bloc.h"

#include "module_core/account/speech_voice.h"
#include "module_core/account/user_bloc.h"
#include "module_core/chat/chat_history.h"
#include "profile_edits.h"
#include "user_actions.h"

SettingsBLoC::SettingsBLoC(QObject* parent)
    : QObject(parent) {}

QCoro::Task<> SettingsBLoC::performEditAvatar(QString file) {
    co_await ProfileEdits::performEditAvatar(std::move(file));
}

QCoro::Task<> SettingsBLoC::performEditVoiceType(Gender gender) {
    // The voice is published to the user state only after this succeeds; a throw leaves the old
    // value there.
    co_await setSpeechGender(gender);
    UserBLoC::instance()->voiceGender().add(gender);
}

QCoro::Task<> SettingsBLoC::performClearHistory() {
    co_await clearChatHistory();
}

void SettingsBLoC::editAvatar(const QString& file) {
    spawn(userAction(performEditAvatar(file)));
}

void SettingsBLoC::editVoiceType(int position) {
    const std::optional<Gender> gender = genderAt(position);
    // An unknown gender is refused as well as a position that maps to none.
    if (gender && *gender != Gender::unknown)
        spawn(userAction(performEditVoiceType(*gender), false));
}

void SettingsBLoC::clearHistory() {
    spawn(userAction(performClearHistory(), false));
}
