/*
 * Loads the assistant catalogue into an observable list and opens the chat of a chosen row. init()
 * starts the update, whose source is the request given to the list in the constructor.
 * openAssistant() turns a row into a session, preferring the stored one, and passes it to the chat
 * route as a variant.
 */
#include "lifestyle_bloc.h"

#include "component_data/data_source/local/prefs/prefs.h"
#include "component_data/data_source/remote/api.h"
#include "framework/actions.h"
#include "framework/error_handler.h"
#include "framework/json_variant.h"
#include "module_core/router/navigator.h"

LifestyleBLoC::LifestyleBLoC(QObject* parent)
    : QObject(parent)
    , m_lifestyleList(QStringLiteral("生活助手列表"), lifestyleListKey,
                      [] { return Api::instance().getChatPrompts(); }) {}

LifestyleBLoC::~LifestyleBLoC() {
    dispose();
}

void LifestyleBLoC::init() {
    if (!m_disposed)
        spawn(performLoad());
}

// Runs from QML or from the destructor, whichever comes first; the flag closes the list once and
// makes a later init() do nothing.
void LifestyleBLoC::dispose() {
    if (m_disposed)
        return;
    m_disposed = true;
    m_lifestyleList.close();
}

QCoro::Task<> LifestyleBLoC::performLoad() {
    co_await m_lifestyleList.update();
}

SessionDO LifestyleBLoC::assistantSession(const PromptDO& assistant) {
    // Writing the fresh session over a stored one would reset its summary and undo the user's
    // own settings of that chat.
    if (assistant.id) {
        // A stored session is keyed by the assistant's id plus a fixed base. An assistant without
        // an id has no such key and gets a fresh session.
        if (auto stored = Prefs::instance().getSession(*assistant.id + PromptDO::sessionIdBase))
            return *stored;
    }
    return assistant.toSession();
}

void LifestyleBLoC::openAssistant(int row) {
    // A row outside the list gives no assistant, and the tap is ignored.
    const std::optional<PromptDO> assistant = m_lifestyleList.at(row);
    if (!assistant)
        return;
    try {
        const SessionDO session = assistantSession(*assistant);
        Navigator::instance()->push(QStringLiteral("/core/chat"),
                                    {{QStringLiteral("session"), jsonToVariant(session.toJson())}});
    } catch (...) {
        handleError(std::current_exception());
    }
}
