#pragma once

#include <cstdint>
#include <string>

// What opening and compacting a box are measured against.

// Reads the whole file and checks the CRC-32 of every frame in it; returns the frames checked.
std::uint64_t readAndCheckFrames(const std::string& path);

// Copies a file in 1 MiB blocks; with `durable`, the copy is flushed, renamed into place and
// the directory flushed, as a compaction must.
void copyFile(const std::string& from, const std::string& to, bool durable);
