#pragma once

#include <cstddef>
#include <cstdint>

// The CRC-32 of IEEE 802.3 as zlib computes it (reflected 0xEDB88320, initial value all ones,
// final complement).
std::uint32_t crc32Of(const char* data, std::size_t size);
