/*
 * Puts a backslash before each regex metacharacter, so "/a.b" becomes "/a\.b" and its dot matches
 * only a dot.
 */
#include "core/regex_escape.h"

#include <string_view>

namespace devserver {

std::string escapedForRegex(const std::string& path) {
    std::string escaped;
    for (char c : path) {
        if (std::string_view(".^$|()[]{}*+?\\").find(c) != std::string_view::npos)
            escaped += '\\';
        escaped += c;
    }
    return escaped;
}

} // namespace devserver
