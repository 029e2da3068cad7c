#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace devserver {

// Cuts UTF-8 text into pieces of a few characters, never inside a character, the way a
// model's tokens arrive. At most `maxPieces` pieces: longer texts get longer pieces, so a
// whole-text stream stays bounded.
std::vector<std::string_view> splitIntoPieces(std::string_view text, std::size_t maxPieces);

// Number of characters (code points) of UTF-8 text.
std::size_t characterCount(std::string_view text);
// The first `count` characters of UTF-8 text.
std::string firstCharacters(std::string_view text, std::size_t count);
// A rough token figure for usage reports: a token per CJK character, per 4 other characters.
std::int64_t roughTokenCount(std::string_view text);

} // namespace devserver
