#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>

// The upload form of the crash-report service: a header line, then one item (its own header
// line and its payload).
namespace CrashEnvelope {

// `type` is "event" for crash and error reports, "transaction" for performance traces.
QByteArray wrap(const QJsonObject& payload, const QString& type);

// The event id of an envelope's header, empty when the bytes are not an envelope.
QString eventId(const QByteArray& envelope);

// A performance trace of the start-up, from the process start to the root view shown.
QJsonObject startTransaction(const QString& release, qint64 startMs, qint64 endMs);

} // namespace CrashEnvelope
