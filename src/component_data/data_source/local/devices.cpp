#include "devices.h"

#include "flags.h"

Devices& Devices::instance() {
    static Devices devices;
    return devices;
}

QCoro::Task<> Devices::init() {
    // Phone and Apple identities come from their platform layers; this build has none of them,
    // and Linux offers no identity at all.
    co_return;
}

std::optional<QString> Devices::firstIdentity() const {
    for (const auto* id : {&androidId, &iosIdentifierForVendor, &macosSystemGuid, &windowsDeviceId})
        if (*id)
            return *id;
    return std::nullopt;
}
