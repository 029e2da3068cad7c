#pragma once

#include <QByteArray>
#include <QList>

// How far the client takes each streamed line: split into text lines only, also parsed as JSON,
// all the way to the answer record, or that and the info log line the requester writes for
// every streamed line.
enum class StreamStage { Lines, Parsed, Records, LoggedRecords };

// The client's work on a streamed answer, from received chunks to records, minus the network and
// the log line: `body` arrives in chunks of `chunkBytes`, goes through the stream decoder, and
// each line is taken as far as `stage`. Returns a size from the results so none is skipped.
std::size_t decodeStream(const QByteArray& body, qsizetype chunkBytes, StreamStage stage);

// What the text lines cost on the way: UTF-8 to UTF-16 and back, for every line.
std::size_t utf16RoundTrip(const QList<QByteArray>& lines);

// The yardstick: QJsonDocument::fromJson on every line.
std::size_t parseWithQJsonDocument(const QList<QByteArray>& lines);
