/*
 * Two file operations that serve as yardsticks. One loads a file into memory and walks its
 * length-prefixed frames, stopping at the first that is cut short or fails its checksum. The other
 * copies block by block, in its durable form through a temporary name.
 */
#include "file_baselines.h"

#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <libgen.h>
#include <memory>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>
#include <zlib.h>

namespace {

// Built byte by byte, so neither the alignment of p nor the host's byte order matters: 10 01 00 00
// (hex) gives 272.
std::uint32_t le32(const unsigned char* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
           std::uint32_t(p[3]) << 24;
}

} // namespace

std::uint64_t readAndCheckFrames(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY);
    struct stat st;
    ::fstat(fd, &st);
    std::unique_ptr<unsigned char[]> bytes(new unsigned char[std::size_t(st.st_size)]);
    std::size_t done = 0;
    // read may return less than asked. The frame walk is bounded by done, the bytes that really
    // arrived.
    while (done < std::size_t(st.st_size)) {
        const ssize_t n = ::read(fd, bytes.get() + done, std::size_t(st.st_size) - done);
        if (n <= 0)
            break;
        done += std::size_t(n);
    }
    ::close(fd);
    std::uint64_t frames = 0;
    for (std::size_t pos = 0; pos + 4 <= done;) {
        const std::uint32_t length = le32(bytes.get() + pos);
        // The length counts its own 4 bytes and the 4 of the CRC, so less than 8 is no frame; a
        // zero would also keep pos from advancing.
        if (length < 8 || pos + length > done)
            break;
        // The CRC covers the length field and body: in a 20-byte frame, bytes 0 to 15 are checked
        // against the value at 16.
        const auto crc = std::uint32_t(crc32(0, bytes.get() + pos, length - 4));
        if (crc != le32(bytes.get() + pos + length - 4))
            break;
        pos += length;
        ++frames;
    }
    return frames;
}

void copyFile(const std::string& from, const std::string& to, bool durable) {
    const std::string target = durable ? to + ".tmp" : to;
    const int in = ::open(from.c_str(), O_RDONLY);
    const int out = ::open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (in < 0 || out < 0)
        throw std::runtime_error("cannot open " + from + " or " + target);
    std::vector<char> block(1 << 20);
    for (;;) {
        const ssize_t n = ::read(in, block.data(), block.size());
        if (n <= 0)
            break;
        if (::write(out, block.data(), std::size_t(n)) != n)
            throw std::runtime_error("short write to " + target);
    }
    ::close(in);
    // Data goes to disk before the rename, so that the final name does not come to point at
    // unwritten contents.
    if (durable)
        ::fdatasync(out);
    ::close(out);
    if (durable) {
        std::rename(target.c_str(), to.c_str());
        // dirname may modify its argument, hence the copy.
        std::string copy = to;
        const int dir = ::open(::dirname(copy.data()), O_RDONLY | O_DIRECTORY);
        ::fsync(dir);
        ::close(dir);
    }
}
