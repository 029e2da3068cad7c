#pragma once

#include <zlib.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace devserver {

// Compresses a body piece by piece as a server sends it (gzip by default, or the zlib wrapper
// that "deflate" names); each piece is flushed, so the client can inflate it at once.
class GzipWriter {
public:
    explicit GzipWriter(bool zlibWrapper = false) {
        if (deflateInit2(&m_stream, Z_BEST_SPEED, Z_DEFLATED, MAX_WBITS + (zlibWrapper ? 0 : 16), 8,
                         Z_DEFAULT_STRATEGY) != Z_OK)
            throw std::runtime_error("deflateInit2");
    }
    ~GzipWriter() { deflateEnd(&m_stream); }
    GzipWriter(const GzipWriter&) = delete;
    GzipWriter& operator=(const GzipWriter&) = delete;

    std::string piece(std::string_view plain) { return run(plain, Z_SYNC_FLUSH); }
    std::string end(std::string_view plain = {}) { return run(plain, Z_FINISH); }

    // A whole body in one go.
    static std::string compress(std::string_view plain, bool zlibWrapper = false) {
        return GzipWriter(zlibWrapper).end(plain);
    }

private:
    std::string run(std::string_view plain, int flush) {
        m_stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(plain.data()));
        m_stream.avail_in = uInt(plain.size());
        std::string out;
        char buffer[64 * 1024];
        do {
            m_stream.next_out = reinterpret_cast<Bytef*>(buffer);
            m_stream.avail_out = sizeof buffer;
            deflate(&m_stream, flush);
            out.append(buffer, sizeof buffer - m_stream.avail_out);
        } while (m_stream.avail_out == 0);
        return out;
    }

    z_stream m_stream{};
};

} // namespace devserver
