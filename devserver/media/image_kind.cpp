/*
 * Recognises picture formats by their leading signature bytes alone, so a damaged file can still
 * match.
 */
#include "media/image_kind.h"

namespace devserver {

std::optional<ImageKind> sniffImage(std::string_view bytes) {
    const auto startsWith = [&](std::string_view magic, std::size_t at = 0) {
        return bytes.size() >= at + magic.size() && bytes.substr(at, magic.size()) == magic;
    };
    if (startsWith("\x89PNG\r\n\x1a\n"))
        return ImageKind{"png", "image/png"};
    if (startsWith("\xff\xd8\xff"))
        return ImageKind{"jpg", "image/jpeg"};
    if (startsWith("GIF87a") || startsWith("GIF89a"))
        return ImageKind{"gif", "image/gif"};
    // RIFF is a container that other formats use too, so the tag after its four-byte size must
    // also match.
    if (startsWith("RIFF") && startsWith("WEBP", 8))
        return ImageKind{"webp", "image/webp"};
    if (startsWith("BM"))
        return ImageKind{"bmp", "image/bmp"};
    return std::nullopt;
}

} // namespace devserver
