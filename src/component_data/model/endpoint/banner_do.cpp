/*
 * Maps a banner and its nested pictures to and from JSON, and derives display values the caller
 * need not check: an empty list for absent items and a positive, finite ratio. The built-in banner
 * is an ordinary BannerDO, so a view can treat both alike.
 */
#include "banner_do.h"

#include "component_constant/resource/app_settings.h"

#include "../json/record_reader.h"
#include "../json/record_writer.h"
#include "../record_hash.h"

#include <cmath>

using record_json::value;

BannerDO BannerDO::fromJson(const nlohmann::ordered_json& json) {
    const RecordReader r(json, "BannerDO");
    return {
        .id = r.integer("id"),
        .code = r.text("code"),
        .ratio = r.text("ratio"),
        .items = r.records<BannerImageDO>("items"),
    };
}

nlohmann::ordered_json BannerDO::toJson() const {
    return {
        {"id", value(id)},
        {"code", value(code)},
        {"ratio", value(ratio)},
        {"items", value(items)},
    };
}

QString BannerDO::toString() const {
    return record_json::indentedText(toJson());
}

QList<BannerImageDO> BannerDO::imageList() const {
    return items.value_or(QList<BannerImageDO>());
}

double BannerDO::aspectRatio() const {
    constexpr double fallback = 2;
    if (!ratio)
        return fallback;
    // The whole text must be a number: "2.44" gives 2.44, while "16:9" fails to convert and gives
    // 2.
    bool ok = false;
    const double number = ratio->toDouble(&ok);
    // A zero, negative or infinite ratio would give the banner no usable height.
    return ok && std::isfinite(number) && number > 0 ? number : fallback;
}

// Built at the first call and then shared. Having no id, it compares equal to any other banner
// without one.
const BannerDO& BannerDO::defaultBanner() {
    static const BannerDO banner{
        .id = std::nullopt,
        .code = QStringLiteral("home"),
        .ratio = QStringLiteral("2.44"),
        .items = QList<BannerImageDO>{{
            .url = QStringLiteral("mirelo:///core/chat"),
            .image = AppSettings::defaultBannerImageUrl(),
        }},
    };
    return banner;
}

// Hashes the id alone, because equality compares only ids and equal banners must hash alike.
size_t qHash(const BannerDO& banner, size_t seed) {
    return qHashOfId(banner.id, seed);
}
