#pragma once

#include <optional>
#include <string_view>

namespace devserver {

struct ImageKind {
    const char* extension;
    const char* contentType;
};

// The picture format from the first bytes of a file; none for anything else.
std::optional<ImageKind> sniffImage(std::string_view bytes);

} // namespace devserver
