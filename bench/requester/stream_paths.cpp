/*
 * Runs an answer body through the client's decoder, parser and record types, stopping at a chosen
 * depth so that the cost of a layer shows as the difference between two runs. decodeStream cuts
 * the body into chunks, feeds them to one decoder and hands the resulting lines to takeLine. The
 * other two functions work on lines that are already split and serve as comparisons.
 */
#include "stream_paths.h"

#include "component_data/data_source/remote/envelope.h"
#include "component_data/data_source/remote/requester.h"
#include "component_data/data_source/remote/stream_line_decoder.h"
#include "component_data/model/chat/message_result_do.h"
#include "framework/logger.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <stdexcept>

namespace {

// One line as the requester takes it: parsed, checked to be an object, its envelope's record
// read as an answer.
std::size_t takeLine(const QByteArray& line, StreamStage stage) {
    if (stage == StreamStage::Lines)
        return std::size_t(line.size());
    // This stage does not return here: it goes on to the same work as Records, so the two differ
    // by the log line alone.
    if (stage == StreamStage::LoggedRecords)
        L::i(QStringLiteral("获取到流数据: ") + QString::fromUtf8(line), lcHttp());
    // With exceptions turned off, malformed text gives a discarded value, which the next check
    // catches.
    const Json object = Json::parse(line.begin(), line.end(), nullptr, false);
    if (object.is_discarded() || !object.is_object())
        throw std::runtime_error("a line is not a JSON object");
    if (stage == StreamStage::Parsed)
        return object.size();
    const MessageResultDO record = MessageResultDO::fromJson(Envelope::single(object));
    return std::size_t(record.text.value_or(QString()).size());
}

} // namespace

std::size_t decodeStream(const QByteArray& body, qsizetype chunkBytes, StreamStage stage) {
    // One decoder serves the whole body because a line can span chunks: a 32 KB line covers at
    // least two of 16 KB.
    StreamLineDecoder decoder;
    std::size_t result = 0;
    // `chunkBytes` must be positive or the loop never advances. mid() shortens the last piece:
    // 40,000 bytes in chunks of 16,384 give 16,384, 16,384 and 7,232.
    for (qsizetype at = 0; at < body.size(); at += chunkBytes) {
        // A fresh buffer per chunk, as the network reply hands them out.
        const QByteArray chunk = body.mid(at, chunkBytes);
        for (const QByteArray& line : decoder.feed(chunk))
            result += takeLine(line, stage);
    }
    for (const QByteArray& line : decoder.finish())
        result += takeLine(line, stage);
    return result;
}

std::size_t utf16RoundTrip(const QList<QByteArray>& lines) {
    std::size_t result = 0;
    for (const QByteArray& line : lines)
        result += std::size_t(QString::fromUtf8(line).toUtf8().size());
    return result;
}

std::size_t parseWithQJsonDocument(const QList<QByteArray>& lines) {
    std::size_t result = 0;
    for (const QByteArray& line : lines) {
        const QJsonDocument document = QJsonDocument::fromJson(line);
        // A parse error yields a null document, so this one test covers both bad JSON and a
        // top-level array.
        if (!document.isObject())
            throw std::runtime_error("a line is not a JSON object");
        result += std::size_t(document.object().size());
    }
    return result;
}
