#pragma once

#include <QString>
#include <functional>

// What the platform answers when the program asks for a permission.
enum class PermissionStatus {
    Granted,
    Denied,
    PermanentlyDenied,
    Limited,
    Restricted,
    Provisional
};

QString permissionStatusName(PermissionStatus status);

// The step before picking: asks for the gallery or camera permission, logs the answer, and on a
// refusal shows the permission toast (a permanent refusal also opens the application's settings).
// The platform calls are replaceable so each answer can be tested.
class PermissionGate {
public:
    enum class Kind { Gallery, Camera };

    struct Platform {
        std::function<PermissionStatus(Kind)> request;
        std::function<void()> openAppSettings;
        bool galleryNeedsNoPermission = false; // Android reads the gallery without asking
    };

    static Platform& platform();
    // Back to the platform of this build (desktops have no permission prompts).
    static void resetPlatform();

    static bool pass(Kind kind);
};
