#pragma once

#include "box_key.h"
#include "box_value.h"

#include <QString>
#include <cstddef>
#include <cstdint>
#include <string>

// One frame of the box file: 4-byte length of the whole frame, the key, the tagged value (none
// in a deletion frame), and the CRC-32 of everything before it.
namespace boxframe {

inline constexpr std::size_t lengthBytes = 4;
inline constexpr std::size_t checksumBytes = 4;
inline constexpr std::uint32_t minLength = 8;

// Appends one frame: the key with the value, or a deletion frame when value is null.
// Throws BoxError(BadValue) when the value cannot be stored; `out` is then left as it was.
void appendFrame(std::string& out, const BoxKey& key, const BoxValue* value);

// The length appendFrame would give the frame; throws BoxError(BadValue) as appendFrame does.
std::uint32_t frameLength(const BoxKey& key, const BoxValue* value);

// Why reading stops at a frame.
enum class Check {
    Accepted,
    NoLength, // fewer than 4 bytes left
    LengthTooSmall,
    Incomplete, // the length runs past the end of the file
    BadChecksum,
};
QString describe(Check check);

// Checks the frame at `data`, with `available` bytes up to the end of the file.
Check checkFrame(const char* data, std::size_t available, std::uint32_t* length);

struct Parts {
    BoxKey key;
    const char* value; // nullptr in a deletion frame
    std::size_t valueSize;
};

// The key and value bytes of an accepted frame. Throws BoxError(Unreadable) for a key byte
// other than 0 or 1 or a key that runs into the checksum.
Parts split(const char* frame, std::uint32_t length);

} // namespace boxframe
