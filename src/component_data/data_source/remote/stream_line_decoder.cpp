#include "stream_line_decoder.h"

#include "framework/failure.h"

namespace {

// Length of the UTF-8 sequence a lead byte starts, or 0 for a byte that cannot lead one.
int sequenceLength(unsigned char lead) {
    if (lead < 0x80)
        return 1;
    if (lead >= 0xC2 && lead <= 0xDF)
        return 2;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 3;
    if (lead >= 0xF0 && lead <= 0xF4)
        return 4;
    return 0;
}

// Whether the second byte is allowed after `lead` (excludes overlong forms, surrogates and
// code points above U+10FFFF); later bytes only need to be continuation bytes.
bool validSecond(unsigned char lead, unsigned char second) {
    if ((second & 0xC0) != 0x80)
        return false;
    switch (lead) {
    case 0xE0:
        return second >= 0xA0;
    case 0xED:
        return second <= 0x9F;
    case 0xF0:
        return second >= 0x90;
    case 0xF4:
        return second <= 0x8F;
    default:
        return true;
    }
}

[[noreturn]] void malformed() {
    throw FormatFailure(QStringLiteral("流数据不是有效的 UTF-8"));
}

} // namespace

QStringList StreamLineDecoder::feed(QByteArrayView chunk) {
    if (m_failure)
        std::rethrow_exception(m_failure);
    QStringList lines;
    try {
        lines = decode(chunk);
    } catch (const FormatFailure&) {
        m_failure = std::current_exception();
        lines = std::exchange(m_completed, {});
        if (lines.isEmpty())
            throw;
    }
    return lines;
}

QStringList StreamLineDecoder::decode(QByteArrayView chunk) {
    m_completed.clear();
    QStringList& lines = m_completed;
    if (!m_partialChar.isEmpty()) {
        // Complete the character cut at the end of the previous chunk.
        const int need = sequenceLength(uchar(m_partialChar[0])) - int(m_partialChar.size());
        const qsizetype take = std::min<qsizetype>(need, chunk.size());
        m_partialChar.append(chunk.first(take));
        chunk = chunk.sliced(take);
        if (m_partialChar.size() < sequenceLength(uchar(m_partialChar[0]))) {
            for (qsizetype i = 1; i < m_partialChar.size(); ++i)
                if (i == 1 ? !validSecond(uchar(m_partialChar[0]), uchar(m_partialChar[1]))
                           : (uchar(m_partialChar[i]) & 0xC0) != 0x80)
                    malformed();
            return std::exchange(lines, {});
        }
        QByteArray whole = std::exchange(m_partialChar, {});
        appendValidated(whole, lines);
    }
    appendValidated(chunk, lines);
    return std::exchange(lines, {});
}

void StreamLineDecoder::appendValidated(QByteArrayView bytes, QStringList& lines) {
    qsizetype i = 0;
    const qsizetype n = bytes.size();
    while (i < n) {
        const auto b = uchar(bytes[i]);
        if (b < 0x80 && b != '\n' && b != '\r') {
            // Plain ASCII: take the whole run at once.
            qsizetype end = i + 1;
            while (end < n) {
                const auto c = uchar(bytes[end]);
                if (c >= 0x80 || c == '\n' || c == '\r')
                    break;
                ++end;
            }
            m_line.append(bytes.sliced(i, end - i));
            m_afterCr = false;
            i = end;
            continue;
        }
        if (b < 0x80) {
            if (b == '\n') {
                if (!m_afterCr)
                    takeLine(lines);
                m_afterCr = false;
            } else {
                takeLine(lines);
                m_afterCr = true;
            }
            ++i;
            continue;
        }
        m_afterCr = false;
        const int len = sequenceLength(b);
        if (len == 0)
            malformed();
        if (i + len > n) {
            // Validate what we have, keep it for the next chunk.
            for (qsizetype k = i + 1; k < n; ++k)
                if (k == i + 1 ? !validSecond(b, uchar(bytes[k]))
                               : (uchar(bytes[k]) & 0xC0) != 0x80)
                    malformed();
            m_partialChar = bytes.sliced(i).toByteArray();
            return;
        }
        if (!validSecond(b, uchar(bytes[i + 1])))
            malformed();
        for (int k = 2; k < len; ++k)
            if ((uchar(bytes[i + k]) & 0xC0) != 0x80)
                malformed();
        m_line.append(bytes.sliced(i, len));
        i += len;
    }
}

void StreamLineDecoder::takeLine(QStringList& lines) {
    if (m_line.isEmpty() && !m_seenContent)
        return; // empty lines before the first content are dropped
    m_seenContent = true;
    lines.append(QString::fromUtf8(m_line));
    m_line.clear();
}

QStringList StreamLineDecoder::finish() {
    if (m_failure)
        std::rethrow_exception(m_failure);
    if (!m_partialChar.isEmpty())
        malformed();
    QStringList lines;
    if (!m_line.isEmpty())
        takeLine(lines);
    return lines;
}
