/*
 * Feeds the buffer to zlib in pieces of at most UINT_MAX bytes, carrying the running checksum
 * along; an empty buffer yields 0.
 */
#include "crc32.h"

#include <algorithm>
#include <climits>
#include <zlib.h>

std::uint32_t crc32Of(const char* data, std::size_t size) {
    uLong crc = crc32(0L, Z_NULL, 0);
    const auto* bytes = reinterpret_cast<const Bytef*>(data);
    while (size > 0) { // zlib takes the length as uInt
        const auto chunk = static_cast<uInt>(std::min<std::size_t>(size, UINT_MAX));
        crc = crc32(crc, bytes, chunk);
        bytes += chunk;
        size -= chunk;
    }
    return static_cast<std::uint32_t>(crc);
}
