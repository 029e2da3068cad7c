/*
 * Turns a response body, given chunk by chunk, into plain bytes, passing zlib's output on through
 * one reused buffer. The caller gives a chunk to setInput(), calls next() until it returns empty,
 * and calls finish() when the body has ended. An identity body has no zlib state: next() returns
 * slices of the caller's own bytes.
 */
#include "body_inflater.h"

#include "framework/failure.h"

#include <zlib.h>

struct BodyInflater::Zlib {
    z_stream stream{};
    QByteArray out = QByteArray(pieceBytes, Qt::Uninitialized);
};

namespace {

constexpr int gzipOrZlibHeader = MAX_WBITS + 32; // inflate tells the two wrappers apart itself

[[noreturn]] void corrupt(const z_stream& stream) {
    throw FormatFailure(QStringLiteral("压缩的响应数据已损坏: %1")
                            .arg(QString::fromUtf8(stream.msg ? stream.msg : "?")));
}

} // namespace

BodyInflater::BodyInflater(const QByteArray& contentEncoding) {
    const QByteArray encoding = contentEncoding.trimmed().toLower();
    if (encoding.isEmpty() || encoding == "identity")
        return;
    if (encoding != "gzip" && encoding != "x-gzip" && encoding != "deflate")
        throw FormatFailure(QStringLiteral("不支持的响应编码: ") + QString::fromLatin1(encoding));
    m_zlib = std::make_unique<Zlib>();
    if (inflateInit2(&m_zlib->stream, gzipOrZlibHeader) != Z_OK)
        throw FormatFailure(QStringLiteral("无法开始解压响应数据"));
    // From here on finish() fails until inflate reports a stream end, so an empty compressed body
    // counts as cut short.
    m_ended = false;
}

BodyInflater::~BodyInflater() {
    if (m_zlib)
        inflateEnd(&m_zlib->stream);
}

void BodyInflater::setInput(QByteArrayView encoded) {
    if (!m_zlib) {
        m_plain = encoded;
        return;
    }
    m_zlib->stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(encoded.data()));
    m_zlib->stream.avail_in = uInt(encoded.size());
}

QByteArrayView BodyInflater::next() {
    if (!m_zlib) {
        const QByteArrayView piece = m_plain.first(std::min(m_plain.size(), pieceBytes));
        m_plain = m_plain.sliced(piece.size());
        return piece;
    }
    z_stream& z = m_zlib->stream;
    // A full buffer keeps the loop going without input, because zlib may still hold output that
    // did not fit. A chunk inflating to 200 KiB comes out as three pieces of 65536 bytes and one
    // of 8192.
    while (z.avail_in > 0 || m_outputFull) {
        if (m_ended) { // a further gzip member follows the one that ended
            if (inflateReset(&z) != Z_OK)
                corrupt(z);
            m_ended = false;
        }
        z.next_out = reinterpret_cast<Bytef*>(m_zlib->out.data());
        z.avail_out = uInt(pieceBytes);
        const int result = inflate(&z, Z_NO_FLUSH);
        const qsizetype produced = pieceBytes - qsizetype(z.avail_out);
        // If the last piece filled the buffer exactly and nothing was left, inflate can make no
        // progress; that is the end of the input, not corruption.
        if (result == Z_BUF_ERROR && produced == 0 && z.avail_in == 0) {
            m_outputFull = false;
            break; // everything given is taken in
        }
        if (result != Z_OK && result != Z_STREAM_END)
            corrupt(z);
        m_outputFull = z.avail_out == 0;
        if (result == Z_STREAM_END) {
            m_ended = true;
            // Left set, the flag would make the next call reset the stream without input, and
            // finish() would then report a complete body as cut.
            m_outputFull = false;
        }
        if (produced > 0)
            return QByteArrayView(m_zlib->out.constData(), produced);
    }
    return {};
}

void BodyInflater::finish() const {
    if (!m_ended)
        throw HttpFailure(HttpFailure::Kind::ConnectionError,
                          QStringLiteral("压缩的响应数据在中间结束"));
}
