/*
 * Resolves a route request to a screen by comparing its path with one fixed table per area. The
 * core, user and workspace routers each hand their table to match, which passes the first entry
 * with an equal path to routeFor and gives nothing when there is none. The index and lifestyle
 * routers only get their shared instance here. In these tables an entry whose two screens differ
 * presents the other one as a dialog.
 */
#include "routers.h"

#include "module_core/bloc/local/chat_bloc.h"
#include "module_core/chat/chats.h"
#include "module_core/router/route_table.h"

#include <QList>

namespace {

constexpr auto dialog = Presentation::dialog;
// Copied into the user table when that is first built, so no user route may be asked for before
// this file's static initialisation is done.
const QString shareBackground = QStringLiteral("assets/images/bg_share.png");

// The chat route's holder: the session's chat, speaking at once only for an exact true, sending
// the message when there is one.
QVariantMap openChat(const QVariantMap& arguments) {
    // The type is checked because toBool converts: the number 1 or the text "true" would count as
    // true. Here both give false, as does a missing key, whose variant is invalid.
    const QVariant speech = arguments.value(QStringLiteral("speechImmediately"));
    // A missing session or message still reaches open, as an empty map or an empty string.
    ChatBLoC* chat = Chats::instance()->open(arguments.value(QStringLiteral("session")).toMap(),
                                             arguments.value(QStringLiteral("message")).toString(),
                                             speech.typeId() == QMetaType::Bool && speech.toBool());
    // The variant holds the bare pointer, so the map neither keeps the chat alive nor deletes it.
    return {{QStringLiteral("chat"), QVariant::fromValue(chat)}};
}

// The scan stops at the first equal path, so a second entry with the same path would never be
// reached.
std::optional<Route> match(const QList<RouteEntry>& table, const RouteRequest& request) {
    const QString path = request.path();
    for (const RouteEntry& entry : table) {
        // Whole paths are compared, case included: "/core/chat/" or "/Core/chat" doesn't find
        // "/core/chat".
        if (entry.path == path)
            return routeFor(entry, request);
    }
    // Not an error: it only says that this area doesn't know the path.
    return std::nullopt;
}

} // namespace

// Created on the first call and shared from then on; the router has no state, so a const reference
// is enough.
const CoreRouter& CoreRouter::instance() {
    static const CoreRouter router;
    return router;
}

std::optional<Route> CoreRouter::onGenerateRoute(const RouteRequest& request) const {
    // Built once, on the first call, so nothing taken from a request may go into an entry.
    // Designated initialisers must follow the order in which RouteEntry declares its fields, or
    // the table won't compile.
    static const QList<RouteEntry> table = {
        {.path = "/core/web",
         .mobileScreen = "Mirelo/User/WebScreen.qml",
         .otherScreen = "Mirelo/User/WebScreen.qml"},
        {.path = "/core/share_snapshot",
         .mobileScreen = "Mirelo/Core/ShareSnapshotScreen.qml",
         .otherScreen = "Mirelo/Core/ShareSnapshotDest.qml",
         .otherPresentation = dialog,
         .bubbles = true},
        {.path = "/core/chat",
         .mobileScreen = "Mirelo/Core/ChatScreen.qml",
         .otherScreen = "Mirelo/Core/ChatScreen.qml",
         .initialise = openChat},
        {.path = "/core/favorites",
         .mobileScreen = "Mirelo/Index/FavoritesScreen.qml",
         .otherScreen = "Mirelo/Index/FavoritesScreen.qml"},
    };
    return match(table, request);
}

const UserRouter& UserRouter::instance() {
    static const UserRouter router;
    return router;
}

std::optional<Route> UserRouter::onGenerateRoute(const RouteRequest& request) const {
    static const QList<RouteEntry> table = {
        {.path = "/user/settings",
         .mobileScreen = "Mirelo/User/SettingsScreen.qml",
         .otherScreen = "Mirelo/User/SettingsScreen.qml"},
        {.path = "/user/edit_phone_number",
         .mobileScreen = "Mirelo/User/EditPhoneNumberScreen.qml",
         .otherScreen = "Mirelo/User/EditPhoneNumberScreen.qml"},
        {.path = "/user/about",
         .mobileScreen = "Mirelo/User/AboutScreen.qml",
         .otherScreen = "Mirelo/User/AboutScreen.qml"},
        {.path = "/user/login",
         .mobileScreen = "Mirelo/User/LoginScreen.qml",
         .otherScreen = "Mirelo/User/LoginDest.qml",
         .otherPresentation = dialog,
         .bubbles = true,
         .innerNavigator = true},
        {.path = "/user/phone_login",
         .mobileScreen = "Mirelo/User/PhoneLoginScreen.qml",
         .otherScreen = "Mirelo/User/PhoneLoginScreen.qml"},
        {.path = "/user/captcha",
         .mobileScreen = "Mirelo/User/CaptchaScreen.qml",
         .otherScreen = "Mirelo/User/CaptchaScreen.qml"},
        {.path = "/user/share",
         .mobileScreen = "Mirelo/User/ShareScreen.qml",
         .otherScreen = "Mirelo/User/ShareDest.qml",
         .otherPresentation = dialog,
         .innerNavigator = true,
         .backgroundImage = shareBackground},
        {.path = "/user/poster",
         .mobileScreen = "Mirelo/User/PosterScreen.qml",
         .otherScreen = "Mirelo/User/PosterDest.qml",
         .otherPresentation = dialog,
         // Dimmed like every dialog: a clear backdrop left the poster floating over the window.
         .backgroundImage = shareBackground},
        {.path = "/user/feedback",
         .mobileScreen = "Mirelo/User/FeedbackScreen.qml",
         .otherScreen = "Mirelo/User/FeedbackScreen.qml"},
        {.path = "/user/invite_code",
         .mobileScreen = "Mirelo/User/InviteCodeScreen.qml",
         .otherScreen = "Mirelo/User/InviteCodeDest.qml",
         .otherPresentation = dialog,
         .bubbles = true,
         .backBlocked = true,
         .fullScreenDialog = true},
    };
    return match(table, request);
}

const WorkspaceRouter& WorkspaceRouter::instance() {
    static const WorkspaceRouter router;
    return router;
}

std::optional<Route> WorkspaceRouter::onGenerateRoute(const RouteRequest& request) const {
    // Fields an entry leaves out keep RouteEntry's defaults; the creation form is the one entry
    // here that sets more than its path and screens.
    static const QList<RouteEntry> table = {
        {.path = "/workspace/creation_form",
         .mobileScreen = "Mirelo/Workspace/CreationFormScreen.qml",
         .otherScreen = "Mirelo/Workspace/CreationFormScreen.qml",
         .form = true},
        {.path = "/workspace/my_creation",
         .mobileScreen = "Mirelo/Workspace/MyCreationScreen.qml",
         .otherScreen = "Mirelo/Workspace/MyCreationScreen.qml"},
        {.path = "/workspace/creation_detail",
         .mobileScreen = "Mirelo/Workspace/CreationDetailScreen.qml",
         .otherScreen = "Mirelo/Workspace/CreationDetailScreen.qml"},
    };
    return match(table, request);
}

// Lets this area be asked like the others, though its onGenerateRoute gives nothing for every
// path.
const IndexRouter& IndexRouter::instance() {
    static const IndexRouter router;
    return router;
}

const LifestyleRouter& LifestyleRouter::instance() {
    static const LifestyleRouter router;
    return router;
}
