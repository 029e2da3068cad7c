#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <exception>

// Turns the chunks of a streamed body into text lines: strict UTF-8 (a malformed byte fails,
// a character split across chunks is joined), lines ending at "\n", "\r\n" or "\r", empty lines
// dropped only until the first non-empty one.
class StreamLineDecoder {
public:
    // Decodes one chunk and returns the lines it completed. Lines completed before a malformed
    // byte are still returned; the failure (FormatFailure) is thrown by the next call.
    QStringList feed(QByteArrayView chunk);
    // The body ended: returns the unterminated last line, if any. Throws on a cut-off character.
    QStringList finish();

private:
    void appendValidated(QByteArrayView bytes, QStringList& lines);
    void takeLine(QStringList& lines);

    QStringList decode(QByteArrayView chunk);

    std::exception_ptr m_failure;
    QStringList m_completed;  // lines of the chunk being decoded
    QByteArray m_partialChar; // the first bytes of a character the next chunk completes
    QByteArray m_line;        // UTF-8 bytes of the line being read
    bool m_afterCr = false;   // the last byte was "\r": a following "\n" belongs to it
    bool m_seenContent = false;
};
