/*
 * Turns Qt's network information into a stream of NetworkState values. Each subscriber gets its
 * own pair of signal connections, both feeding one function that reads the current state afresh,
 * and the returned Subscription cuts them.
 */
#include "network_state.h"

#include "framework/logger.h"

#include <QNetworkInformation>

namespace {

NetworkState stateOf(const QNetworkInformation& info) {
    // Reachability is tested before the medium, so a disconnected device whose medium is still
    // WiFi gives none, not wifi.
    if (info.reachability() == QNetworkInformation::Reachability::Disconnected)
        return NetworkState::none;
    switch (info.transportMedium()) {
    case QNetworkInformation::TransportMedium::Cellular:
        return NetworkState::mobile;
    case QNetworkInformation::TransportMedium::WiFi:
        return NetworkState::wifi;
    case QNetworkInformation::TransportMedium::Ethernet:
        return NetworkState::ethernet;
    case QNetworkInformation::TransportMedium::Bluetooth:
        return NetworkState::bluetooth;
    default:
        return NetworkState::other;
    }
}

} // namespace

StreamSource<NetworkState> platformConnectivity() {
    return [](std::function<void(const NetworkState&)> onValue,
              std::function<void(std::exception_ptr)>) -> Subscription {
        // The backend is loaded only when no instance exists yet. If loading fails, the subscriber
        // gets an empty Subscription and onValue is not called.
        if (!QNetworkInformation::instance() && !QNetworkInformation::loadBackendByFeatures(
                                                    QNetworkInformation::Feature::Reachability)) {
            L::w(QStringLiteral("平台不提供网络状态, 网络状态保持默认值"));
            return {};
        }
        QNetworkInformation* info = QNetworkInformation::instance();
        auto report = [info, onValue] { onValue(stateOf(*info)); };
        const auto a =
            QObject::connect(info, &QNetworkInformation::reachabilityChanged, info, report);
        const auto b =
            QObject::connect(info, &QNetworkInformation::transportMediumChanged, info, report);
        // With unknown reachability nothing is delivered up front.
        if (info->reachability() != QNetworkInformation::Reachability::Unknown)
            report();
        return Subscription([a, b] {
            QObject::disconnect(a);
            QObject::disconnect(b);
        });
    };
}
