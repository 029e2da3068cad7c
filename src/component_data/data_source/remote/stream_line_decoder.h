#pragma once

#include <QByteArray>
#include <QList>
#include <exception>

// Turns the chunks of a streamed body into lines of UTF-8: strict (a malformed byte fails the
// line it is in), lines ending at "\n", "\r\n" or "\r", empty lines dropped only until the first
// non-empty one. Line ends are ASCII and never inside a character, so each line is checked once,
// whole, however the chunks cut it. A line longer than its limit fails as it grows past it, so a
// sender that never ends a line cannot fill the memory.
class StreamLineDecoder {
public:
    // A line carries the whole answer so far; the longest answers models give are well under
    // 1 MiB, so this leaves room for every real one and stops a runaway line.
    static constexpr qsizetype defaultMaxLineBytes = 16 * 1024 * 1024;

    explicit StreamLineDecoder(qsizetype maxLineBytes = defaultMaxLineBytes)
        : m_maxLineBytes(maxLineBytes) {}

    // Returns the lines this chunk completed. Lines before a malformed one are still returned;
    // the failure (FormatFailure, or TextFailure for a line past the limit) is thrown by this call
    // when no line came before it, else by the next call.
    QList<QByteArray> feed(QByteArrayView chunk);
    // The body ended: returns the unterminated last line, if any.
    QList<QByteArray> finish();

private:
    void takeLine(QList<QByteArray>& lines);

    qsizetype m_maxLineBytes;
    std::exception_ptr m_failure;
    QByteArray m_line;      // bytes of the line being read
    bool m_afterCr = false; // the last byte was "\r": a following "\n" belongs to it
    bool m_seenContent = false;
};
