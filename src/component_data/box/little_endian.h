/*
 * Converts numbers to and from little-endian bytes with shifts, so neither the host's byte order
 * nor the pointer's alignment matters. The caller must guarantee 4 or 8 accessible bytes behind
 * each pointer.
 */
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <string>

// Multi-byte integers and doubles of the box file are little-endian.
namespace le {

inline std::uint32_t loadU32(const char* p) {
    // Read as unsigned, since a negative char would sign-extend into the higher bytes.
    const auto* b = reinterpret_cast<const unsigned char*>(p);
    return std::uint32_t(b[0]) | std::uint32_t(b[1]) << 8 | std::uint32_t(b[2]) << 16 |
           std::uint32_t(b[3]) << 24;
}

inline std::uint64_t loadU64(const char* p) {
    return std::uint64_t(loadU32(p)) | std::uint64_t(loadU32(p + 4)) << 32;
}

inline double loadDouble(const char* p) {
    return std::bit_cast<double>(loadU64(p));
}

inline void storeU32(char* p, std::uint32_t v) {
    // Lowest byte first: 0x01020304 becomes 04 03 02 01.
    for (int i = 0; i < 4; ++i)
        p[i] = char((v >> (8 * i)) & 0xFF);
}

inline void appendU32(std::string& out, std::uint32_t v) {
    char b[4];
    storeU32(b, v);
    out.append(b, 4);
}

inline void appendDouble(std::string& out, double d) {
    const auto v = std::bit_cast<std::uint64_t>(d);
    char b[8];
    storeU32(b, std::uint32_t(v));
    storeU32(b + 4, std::uint32_t(v >> 32));
    out.append(b, 8);
}

} // namespace le
