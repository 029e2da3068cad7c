#pragma once

#include <QByteArray>
#include <QList>
#include <exception>

// Turns the chunks of a streamed body into lines of UTF-8: strict (a malformed byte fails the
// line it is in), lines ending at "\n", "\r\n" or "\r", empty lines dropped only until the first
// non-empty one. Line ends are ASCII and never inside a character, so each line is checked once,
// whole, however the chunks cut it.
class StreamLineDecoder {
public:
    // Returns the lines this chunk completed. Lines before a malformed one are still returned;
    // the failure (FormatFailure) is thrown by this call when no line came before it, else by
    // the next call.
    QList<QByteArray> feed(QByteArrayView chunk);
    // The body ended: returns the unterminated last line, if any.
    QList<QByteArray> finish();

private:
    void takeLine(QList<QByteArray>& lines);

    std::exception_ptr m_failure;
    QByteArray m_line;      // bytes of the line being read
    bool m_afterCr = false; // the last byte was "\r": a following "\n" belongs to it
    bool m_seenContent = false;
};
