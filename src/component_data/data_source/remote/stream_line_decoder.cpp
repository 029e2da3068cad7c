/*
 * Cuts a streamed body into lines as its chunks arrive. feed() gathers bytes in m_line until a
 * line end completes it, takeLine() checks the line and hands it out, and finish() gives up what
 * is left when the body ends. The first failure feed() meets is kept in m_failure, and later calls
 * rethrow it.
 */
#include "stream_line_decoder.h"

#include "framework/failure.h"

#include <cstring>

namespace {

// The first "\r" or "\n" in [from, end), or end.
const char* lineEnd(const char* from, const char* end) {
    // The search for "\r" stops at the "\n", so the nearer one wins: in "a\rb\n" the result is the
    // "\r" at offset 1.
    const auto* lf = static_cast<const char*>(std::memchr(from, '\n', std::size_t(end - from)));
    const char* limit = lf ? lf : end;
    const auto* cr = static_cast<const char*>(std::memchr(from, '\r', std::size_t(limit - from)));
    return cr ? cr : limit;
}

} // namespace

QList<QByteArray> StreamLineDecoder::feed(QByteArrayView chunk) {
    if (m_failure)
        std::rethrow_exception(m_failure);
    QList<QByteArray> lines;
    const char* at = chunk.data();
    const char* end = at + chunk.size();
    try {
        while (at < end) {
            if (m_afterCr && *at == '\n') { // the second half of a "\r\n" cut by the chunks
                m_afterCr = false;
                ++at;
                continue;
            }
            m_afterCr = false;
            const char* stop = lineEnd(at, end);
            m_line.append(at, stop - at);
            if (m_line.size() > m_maxLineBytes)
                throw TextFailure(QStringLiteral("回答过长（一行超过 %1 MiB），已停止接收")
                                      .arg(m_maxLineBytes / (1024 * 1024)));
            // No line end yet: the part stays in m_line for the next chunk or finish().
            if (stop == end)
                break;
            takeLine(lines);
            if (*stop == '\r') {
                if (stop + 1 < end && stop[1] == '\n')
                    ++stop;
                else
                    m_afterCr = true;
            }
            at = stop + 1;
        }
    } catch (const Failure&) {
        // Kept even when it is thrown at once: the rest of this chunk is not read, so a later
        // chunk could not be joined on.
        m_failure = std::current_exception();
        if (lines.isEmpty())
            throw;
    }
    return lines;
}

void StreamLineDecoder::takeLine(QList<QByteArray>& lines) {
    if (m_line.isEmpty() && !m_seenContent)
        return; // empty lines before the first content are dropped
    if (!QByteArrayView(m_line).isValidUtf8())
        throw FormatFailure(QStringLiteral("流数据不是有效的 UTF-8"));
    m_seenContent = true;
    lines.append(std::exchange(m_line, {}));
}

QList<QByteArray> StreamLineDecoder::finish() {
    if (m_failure)
        std::rethrow_exception(m_failure);
    QList<QByteArray> lines;
    if (!m_line.isEmpty())
        takeLine(lines);
    return lines;
}
