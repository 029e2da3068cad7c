/*
 * Measures and cuts UTF-8 text by code point instead of byte. The work rests on startsCharacter:
 * counting counts the bytes it accepts, and advance steps over those it rejects, so cuts fall on
 * character boundaries. The functions keep no changing state; splitIntoPieces returns views that
 * stay valid only as long as the caller's text.
 */
#include "answers/text_pieces.h"

#include <algorithm>

namespace devserver {

namespace {
// UTF-8 continuation bytes look like 10xxxxxx; any other byte is taken to begin a character.
bool startsCharacter(unsigned char byte) {
    return (byte & 0xC0) != 0x80;
}

// Byte offset just after `count` characters from `from`.
std::size_t advance(std::string_view text, std::size_t from, std::size_t count) {
    std::size_t at = from;
    // For "a你", two characters from 0 end at byte 4. A count beyond the text stops at its end.
    while (count > 0 && at < text.size()) {
        ++at;
        while (at < text.size() && !startsCharacter(static_cast<unsigned char>(text[at])))
            ++at;
        --count;
    }
    return at;
}
} // namespace

std::vector<std::string_view> splitIntoPieces(std::string_view text, std::size_t maxPieces) {
    std::vector<std::string_view> pieces;
    const std::size_t characters = characterCount(text);
    // Rounds up so the limit holds: 10,001 characters in at most 2,000 pieces need at least 6
    // each. The second max avoids a division by zero.
    const std::size_t minimum = std::max<std::size_t>(1, (characters + maxPieces - 1) /
                                                             std::max<std::size_t>(1, maxPieces));
    // Sizes cycle through a short pattern so the growth looks like real tokens.
    static const std::size_t pattern[] = {2, 4, 3, 1, 5, 3, 2, 4};
    std::size_t at = 0;
    for (std::size_t i = 0; at < text.size(); ++i) {
        const std::size_t size = std::max(minimum, pattern[i % std::size(pattern)]);
        const std::size_t end = advance(text, at, size);
        pieces.push_back(text.substr(at, end - at));
        at = end;
    }
    return pieces;
}

std::size_t characterCount(std::string_view text) {
    return std::count_if(text.begin(), text.end(),
                         [](char c) { return startsCharacter(static_cast<unsigned char>(c)); });
}

std::string firstCharacters(std::string_view text, std::size_t count) {
    return std::string(text.substr(0, advance(text, 0, count)));
}

std::int64_t roughTokenCount(std::string_view text) {
    std::int64_t wide = 0;
    std::int64_t narrow = 0;
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80)
            ++narrow;
        else if (startsCharacter(byte))
            ++wide;
    }
    // Rounds the narrow part up: "Hello你好" has 5 narrow and 2 wide characters, giving 2 + 2 = 4.
    return wide + (narrow + 3) / 4;
}

} // namespace devserver
