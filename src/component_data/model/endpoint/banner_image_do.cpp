/*
 * Converts one banner picture between JSON and its record and supplies a picture to show when none
 * was sent.
 */
#include "banner_image_do.h"

#include "../json/record_reader.h"
#include "../json/record_writer.h"

using record_json::value;

BannerImageDO BannerImageDO::fromJson(const nlohmann::ordered_json& json) {
    const RecordReader r(json, "BannerImageDO");
    return {
        .url = r.text("url"),
        .image = r.text("image"),
    };
}

nlohmann::ordered_json BannerImageDO::toJson() const {
    return {
        {"url", value(url)},
        {"image", value(image)},
    };
}

QString BannerImageDO::toString() const {
    return record_json::indentedText(toJson());
}

// Only an absent image is replaced; an empty text counts as given and is returned unchanged.
QString BannerImageDO::imageOrPlaceholder() const {
    return image.value_or(QStringLiteral("assets/images/ic_bot_avatar.png"));
}
