#pragma once

#include "banner_image_do.h"

#include <QList>
#include <QString>
#include <nlohmann/json.hpp>
#include <optional>

// A banner of the index screen.
struct BannerDO {
    std::optional<qint64> id{};
    std::optional<QString> code{};
    // Width divided by height, as decimal text.
    std::optional<QString> ratio{};
    std::optional<QList<BannerImageDO>> items{};

    static BannerDO fromJson(const nlohmann::ordered_json& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;

    QList<BannerImageDO> imageList() const;
    // `ratio` as a number; 2 when it is absent or not a usable ratio.
    double aspectRatio() const;

    // Shown while the service has sent no banner: one picture leading to a new chat.
    static const BannerDO& defaultBanner();

    friend bool operator==(const BannerDO& a, const BannerDO& b) { return a.id == b.id; }
};

size_t qHash(const BannerDO& banner, size_t seed = 0);
