#pragma once

#include "core/envelope.h"

#include <optional>
#include <string>

namespace devserver {

// The assistant catalogue, each with its instruction text and suggested opening messages.
// Picture addresses start with `origin`. A category id or a keyword narrows the list.
Json assistantList(const std::string& origin, std::optional<std::int64_t> categoryId,
                   const std::string& keyword);
// The suggested opening messages offered when an assistant has none of its own.
Json presetMessageList();

} // namespace devserver
