#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <optional>

// The one device identity the platform offers; the others stay empty. Linux offers none.
class Devices {
public:
    static Devices& instance();

    QCoro::Task<> init();

    std::optional<QString> androidId;
    std::optional<QString> iosIdentifierForVendor;
    std::optional<QString> macosSystemGuid;
    std::optional<QString> windowsDeviceId;

    // The first present identity, in the order above.
    std::optional<QString> firstIdentity() const;

private:
    Devices() = default;
};
