/*
 * Keeps the account's observable values, ties each to its key in the persisted store and carries
 * out the changes the interface asks for. The constructor attaches the persistence, which restores
 * stored values at once; init then listens to the agreement, and dispose ends that listening.
 * Logging out, closing the account and an expired login all go through performLogout, which has
 * the data source log out first and resets the profile last.
 */
#include "user_bloc.h"

#include "component_data/data_source/data_source.h"
#include "component_data/data_source/local/flags.h"
#include "component_data/data_source/remote/api.h"
#include "component_vendor/vendor_services.h"
#include "framework/actions.h"
#include "framework/failure.h"
#include "framework/persist/persisted.h"
#include "framework/toasts.h"
#include "module_core/account/biz.h"
#include "module_core/account/text_scale.h"
#include "module_core/bloc/local/chat_bloc.h"

#include <QJSEngine>

namespace {

// An enumeration stored as its position; a position outside it cannot be read.
template <typename E>
PersistOptions<E> positionForm(qint64 (*position)(E), std::optional<E> (*at)(qint64),
                               const char* name) {
    return {.reader = [at, name](const Json& json) -> E {
                if (!json.is_number_integer())
                    throw FormatFailure(QStringLiteral("%1 不是整数").arg(QLatin1String(name)));
                if (const std::optional<E> value = at(json.get<qint64>()))
                    return *value;
                // The throw makes Persisted::restore delete the entry and leave the initial value
                // in place. A stored voice position of 3, for example, lies past Gender::unknown
                // at 2, so the key is removed and the voice stays unknown.
                throw FormatFailure(QStringLiteral("%1 越界").arg(QLatin1String(name)));
            },
            .writer = [position](const E& value) { return Json(position(value)); }};
}

QCoro::Task<std::optional<UserProfileDO>> fetchProfile() {
    co_return std::optional<UserProfileDO>(co_await Api::instance().getUserProfile());
}

} // namespace

UserBLoC* UserBLoC::instance() {
    static UserBLoC* holder = new UserBLoC(); // lives for the whole run
    return holder;
}

UserBLoC* UserBLoC::create(QQmlEngine*, QJSEngine*) {
    // The engine would otherwise own the singleton and delete it at its own end, leaving the
    // static pointer in instance() dangling.
    QJSEngine::setObjectOwnership(instance(), QJSEngine::CppOwnership);
    return instance();
}

UserBLoC::UserBLoC()
    : m_protocolAgreed(QStringLiteral("是否同意协议"), false)
    , m_user(QStringLiteral("用户信息"), fetchProfile, std::optional<UserProfileDO>(),
             {.acceptEmpty = true})
    // No voice until the person picks one: the settings then mark neither voice as chosen.
    , m_voiceGender(QStringLiteral("声音性别"), Gender::unknown)
    , m_preferredLanguage(QStringLiteral("代码语言偏好"), CodeLanguage::unknown, {.distinct = true})
    , m_textScale(QStringLiteral("文字大小"), 1.0) {
    // Each persist call takes ValueStore::current() at this moment and reads from it, so the store
    // must be installed before the first call of instance().
    persist<bool>(m_protocolAgreed, protocolAgreedKey,
                  {.reader = [](const Json& json) { return json.get<bool>(); },
                   .writer = [](const bool& agreed) { return Json(agreed); }});
    // The writer can dereference without a check because Persisted::write drops an empty optional
    // before calling it; a reset to an empty profile removes the key instead.
    persist<std::optional<UserProfileDO>>(
        m_user, userKey,
        {.reader = [](const Json& json) -> std::optional<UserProfileDO> {
             return UserProfileDO::fromJson(json);
         },
         .writer = [](const std::optional<UserProfileDO>& user) { return user->toJson(); }});
    persist<Gender>(m_voiceGender, voiceGenderKey,
                    positionForm<Gender>(genderPosition, genderAt, "voiceGender"));
    persist<CodeLanguage>(
        m_preferredLanguage, preferredLanguageKey,
        positionForm<CodeLanguage>(codeLanguagePosition, codeLanguageAt, "preferredLanguage"));
    persist<double>(m_textScale, textScaleKey,
                    {.reader =
                         [](const Json& json) {
                             // A number between the steps, such as 1.3, is refused like a
                             // non-number, so the entry is deleted and the factor stays 1.0.
                             if (!json.is_number() || !TextScale::isStep(json.get<double>()))
                                 throw FormatFailure(QStringLiteral("textScale 不是可选的大小"));
                             return json.get<double>();
                         },
                     .writer = [](const double& factor) { return Json(factor); }});
    connect(&m_voiceGender, &ObservableBase::changed, this, &UserBLoC::voiceGenderChanged);
    connect(&m_textScale, &ObservableBase::changed, this, &UserBLoC::textScaleChanged);
}

QCoro::Task<> UserBLoC::init() {
    // Ends an earlier subscription first, so that after a repeated init one acceptance does not
    // start the speech services twice.
    m_agreement.cancel();
    m_agreement = m_protocolAgreed.listen([](const bool& agreed) {
        if (agreed)
            spawn(initComponentVendor());
    });
    co_return;
}

void UserBLoC::dispose() {
    m_agreement.cancel();
}

QCoro::Task<> UserBLoC::performLogout(bool clearData) {
    QCoro::Task<bool> loggingOut = DataSource::logout(clearData); // named: see DataSource
    // If the data source throws here, nothing below runs: the profile and the open chats stay, and
    // the failure goes to the caller.
    const bool removed = co_await std::move(loggingOut);
    // A token that could not be deleted is only reported; the logout still goes on to the profile.
    if (!removed)
        Toasts::instance()->show(credentialStoreKeptToken, true);
    // The open chats belong to the wiped data: their answers end and nothing of them is kept.
    if (clearData)
        ChatBLoC::forgetAllMessages();
    // Through Persisted::wasReset this also cancels a profile write still waiting, which could
    // otherwise put the old profile back into the store.
    m_user.reset();
}

QCoro::Task<> UserBLoC::performUnregister() {
    co_await performLogout(true);
}

void UserBLoC::setVoiceGender(int position) {
    // A position without a gender, such as -1 or 3, is ignored and the current voice stays.
    if (const auto gender = genderAt(position))
        m_voiceGender.add(*gender);
}

void UserBLoC::stepTextScale(int direction) {
    const double next = TextScale::stepped(textScaleFactor(), direction);
    if (next != textScaleFactor()) // at either end the key does nothing
        m_textScale.add(next);
}

void UserBLoC::setPreferredLanguage(int position) {
    if (const auto language = codeLanguageAt(position))
        m_preferredLanguage.add(*language);
}

bool UserBLoC::isLoggedIn() const {
    return gLoggedIn();
}

void UserBLoC::logout(bool clearData) {
    // The flag is passed as a parameter because the coroutine frame keeps its own copy; a capture
    // would live in the temporary lambda, which is gone once this statement ends.
    spawn([](bool clear) -> QCoro::Task<> {
        UserBLoC* user = UserBLoC::instance();
        if (co_await runAction(user->performLogout(clear)))
            emit user->accountEnded();
    }(clearData));
}

void UserBLoC::unregister() {
    spawn([]() -> QCoro::Task<> {
        UserBLoC* user = UserBLoC::instance();
        if (co_await runAction(user->performUnregister()))
            emit user->accountEnded();
    }());
}

void UserBLoC::logoutQuietly() {
    // Skips runAction and does not emit accountEnded, so listeners to that signal do not hear of
    // this logout.
    spawn(performLogout(false));
}

void UserBLoC::refreshUser() {
    spawn([]() -> QCoro::Task<> { co_await UserBLoC::instance()->user().update(); }());
}

void installUserExpiredReaction(std::function<void()> toRoot) {
    Api::instance().setUserExpiredCallback([toRoot = std::move(toRoot)] {
        // Once the token is gone, further reports of the same expired login end here instead of
        // starting another logout.
        if (!gLoggedIn())
            return;
        // The logout is not awaited, so toRoot may run before it has finished and must not rely on
        // the profile being reset.
        spawn(UserBLoC::instance()->performLogout(false));
        if (Flags::isMobile() && toRoot)
            toRoot();
    });
}
