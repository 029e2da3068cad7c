#pragma once

#include <string>

namespace devserver {

// Hex text of `bytes` bytes from the system's secure random source.
std::string randomHex(int bytes);
// A code of `length` decimal digits from the secure random source.
std::string randomDigits(int length);
// Hex SHA-256 of `text`; tokens are kept only in this form.
std::string sha256Hex(const std::string& text);

} // namespace devserver
