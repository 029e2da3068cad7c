#pragma once

#include <string>

namespace devserver {

// `path` as a regular expression matching exactly that text (the server routes by regex).
std::string escapedForRegex(const std::string& path);

} // namespace devserver
