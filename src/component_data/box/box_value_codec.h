#pragma once

#include "box_value.h"

#include <cstddef>
#include <string>

// The tagged value encoding of the box file.
//
// Writing uses the tags of the program's own data: 0 null, 1 integer, 2 decimal, 3 boolean,
// 4 text, 9 a non-empty list holding only texts, 10 any other list, 11 a map (text keys).
// Integers are stored as doubles, so integers beyond 2^53 come back rounded.
//
// Reading understands every tag; the rarer ones become plain JSON:
//   5 byte list, 6 integer list     -> list of integers
//   7 decimal list, 8 boolean list  -> list of decimals / booleans
//   16, 18 dates (ms since 1970)    -> ISO-8601 text of that instant in UTC,
//                                      "2024-01-02T03:04:05.678Z" (years beyond 0..9999 with
//                                      sign and six digits); the UTC flag of 18 is not kept
//   17 big integer                  -> integer when it fits 64 bits, else its decimal text
//   11 map with non-text keys       -> object whose keys are the compact JSON text of each key
//                                      (7 -> "7", null -> "null"); when two keys meet, the
//                                      later value wins at the earlier position
// An integer (tag 1 or 6) is the double truncated towards zero; beyond the 64-bit range it is
// read as a decimal of that value rather than clamped. A tag-1 value that is not finite, a
// date outside ±8.64e15 ms, a malformed big integer, a count that runs past the frame or
// nesting deeper than maxDepth make the value unreadable.
namespace boxcodec {

inline constexpr int maxDepth = 512;

// Appends the tagged form of the value. Throws BoxError(BadValue) for binary JSON or nesting
// deeper than maxDepth.
void appendValue(std::string& out, const BoxValue& value);

// The number of bytes appendValue would append, with the same checks (so a value that passes
// here can be written).
std::size_t encodedSize(const BoxValue& value);

// Reads the tagged value that fills [data, data + size) exactly. Throws BoxError(Unreadable).
BoxValue readValue(const char* data, std::size_t size);

// Makes every check of readValue without building the value.
void checkValue(const char* data, std::size_t size);

} // namespace boxcodec
