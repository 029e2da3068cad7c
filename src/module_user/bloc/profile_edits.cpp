/*
 * Sends avatar and nickname changes to the service and then updates the shared user state. Each
 * coroutine runs straight down, so a request that throws skips the steps after it. The view entry
 * points start these coroutines without waiting for them.
 */
#include "profile_edits.h"

#include "component_ui/media/picked_files.h"

#include "component_data/data_source/remote/api.h"
#include "framework/toasts.h"
#include "module_core/account/user_bloc.h"
#include "user_actions.h"

#include <QJSEngine>

namespace {

void showReply(const Bean& reply) {
    Toasts::instance()->show(reply.displayMessage().value_or(QString()));
}

} // namespace

ProfileEdits* ProfileEdits::instance() {
    static ProfileEdits* edits = new ProfileEdits(); // lives for the whole run
    return edits;
}

ProfileEdits* ProfileEdits::create(QQmlEngine*, QJSEngine*) {
    // Without this the QML engine would own the object and could delete it, while instance() keeps
    // returning the same pointer.
    QJSEngine::setObjectOwnership(instance(), QJSEngine::CppOwnership);
    return instance();
}

QCoro::Task<> ProfileEdits::performEditAvatar(QString file) {
    // Made outside the co_await: GCC 12 mishandles temporaries inside co_await expressions.
    FilePart picture{.path = file, .bytes = std::nullopt};
    const Bean reply = co_await Api::instance().postUserUploadAvatar(std::move(picture));
    releasePickedFile(file); // sent: the picked copy has done its work
    co_await UserBLoC::instance()->user().update();
    showReply(reply);
}

QCoro::Task<> ProfileEdits::performEditNickname(QString nickname) {
    const Bean reply = co_await Api::instance().postUserChangeNickname(nickname);
    showReply(reply);
    co_await UserBLoC::instance()->user().update();
}

void ProfileEdits::editAvatar(const QString& file) {
    spawn(userAction(performEditAvatar(file)));
}

void ProfileEdits::editNickname(const QString& nickname) {
    // The nickname is a parameter, not a capture: parameters are copied into the coroutine frame,
    // while captures would die with the temporary lambda at the first suspension.
    spawn([](QString nickname) -> QCoro::Task<> {
        if (co_await runAction(performEditNickname(nickname)))
            emit ProfileEdits::instance()->nicknameEdited();
    }(nickname));
}
