#pragma once

#include <QString>
#include <nlohmann/json.hpp>
#include <optional>

// One picture of a banner.
struct BannerImageDO {
    // The link or route opened when the picture is tapped.
    std::optional<QString> url{};
    std::optional<QString> image{};

    static BannerImageDO fromJson(const nlohmann::ordered_json& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;

    // `image`, or the local bot picture.
    QString imageOrPlaceholder() const;
};
