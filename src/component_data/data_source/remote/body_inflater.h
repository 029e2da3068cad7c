#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <memory>

// Undoes the Content-Encoding of a response body as it arrives. The requester asks for gzip and
// inflates the body itself rather than leaving it to the network layer: that one stops any body
// that inflates past a fixed ratio, while a stream whose every line repeats the answer so far is
// exactly such a body. Here the inflated bytes come out in pieces of at most `pieceBytes`, one
// piece per call, so however much a few bytes inflate to, the reader decides what is kept.
class BodyInflater {
public:
    static constexpr qsizetype pieceBytes = 64 * 1024;

    // For the body's Content-Encoding: "", "identity", "gzip", "x-gzip" or "deflate".
    // Any other fails (FormatFailure): the requester asks for nothing else.
    explicit BodyInflater(const QByteArray& contentEncoding);
    ~BodyInflater();
    BodyInflater(const BodyInflater&) = delete;
    BodyInflater& operator=(const BodyInflater&) = delete;

    // The next piece of the body as it arrived; it must stay alive until next() returns empty.
    void setInput(QByteArrayView encoded);
    // The next inflated piece, valid until the next call; empty once the input is used up.
    // Corrupt data fails (FormatFailure), and so does anything after the end of the compressed
    // data but a further gzip member.
    QByteArrayView next();
    // The body ended: fails (ConnectionError) when the compressed data stopped short of its end.
    void finish() const;

private:
    struct Zlib;
    std::unique_ptr<Zlib> m_zlib;
    QByteArrayView m_plain;    // what is left of an identity body's input
    bool m_ended = true;       // the compressed data is complete (always, for an identity body)
    bool m_outputFull = false; // the last piece filled the buffer: more may be waiting
};
