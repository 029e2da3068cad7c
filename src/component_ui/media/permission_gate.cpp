/*
 * Decides whether a pick may go on: pass asks the current platform, logs its answer and reduces it
 * to yes or no. The platform is a set of replaceable functions held in one static, which starts
 * out with the desktop set, where a request is granted at once.
 */
#include "permission_gate.h"

#include "component_constant/l10n/localized_strings.h"
#include "framework/logger.h"
#include "framework/toasts.h"

#include <QDesktopServices>
#include <QUrl>

QString permissionStatusName(PermissionStatus status) {
    switch (status) {
    case PermissionStatus::Granted:
        return QStringLiteral("granted");
    case PermissionStatus::Denied:
        return QStringLiteral("denied");
    case PermissionStatus::PermanentlyDenied:
        return QStringLiteral("permanentlyDenied");
    case PermissionStatus::Limited:
        return QStringLiteral("limited");
    case PermissionStatus::Restricted:
        return QStringLiteral("restricted");
    case PermissionStatus::Provisional:
        return QStringLiteral("provisional");
    }
    // Reached only by a value outside the enumeration. With no default in the switch, a compiler
    // can warn about a new status that has no name yet.
    return {};
}

namespace {

PermissionGate::Platform desktopPlatform() {
    return {
        .request = [](PermissionGate::Kind) { return PermissionStatus::Granted; },
        .openAppSettings = [] { QDesktopServices::openUrl(QUrl(QStringLiteral("settings:"))); },
        .galleryNeedsNoPermission = false,
    };
}

} // namespace

PermissionGate::Platform& PermissionGate::platform() {
    // Handed out by reference, so a change made through it holds for later calls of pass until
    // resetPlatform assigns the desktop set again.
    static Platform current = desktopPlatform();
    return current;
}

void PermissionGate::resetPlatform() {
    platform() = desktopPlatform();
}

bool PermissionGate::pass(Kind kind) {
    Platform& p = platform();
    if (kind == Kind::Gallery && p.galleryNeedsNoPermission)
        return true;
    const PermissionStatus status = p.request(kind);
    const QString label =
        kind == Kind::Gallery ? QStringLiteral("相册权限: ") : QStringLiteral("相机权限: ");
    L::d(label + permissionStatusName(status));
    // Only the two denials stop the pick; Limited, for example, lets it go on.
    if (status != PermissionStatus::Denied && status != PermissionStatus::PermanentlyDenied)
        return true;
    if (status == PermissionStatus::PermanentlyDenied)
        p.openAppSettings();
    const S& strings = R::string();
    Toasts::instance()->show(kind == Kind::Gallery ? strings.need_gallery_permission()
                                                   : strings.need_camera_permission());
    return false;
}
