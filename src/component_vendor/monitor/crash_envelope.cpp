/*
 * Builds the upload text in which line breaks separate the envelope header, the item header and
 * the payload, so each JSON part is written compactly on one line. eventId reads the id back from
 * the first line alone, which lets the outbox name a report without parsing its payload.
 */
#include "crash_envelope.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QUuid>

namespace {

// A UUID supplies 32 digits, so that is the upper limit; 16 takes its first half.
QString newId(int hexDigits) {
    return QUuid::createUuid().toString(QUuid::Id128).left(hexDigits);
}

QByteArray line(const QJsonObject& object) {
    return QJsonDocument(object).toJson(QJsonDocument::Compact) + '\n';
}

} // namespace

namespace CrashEnvelope {

QByteArray wrap(const QJsonObject& payload, const QString& type) {
    const QByteArray body = QJsonDocument(payload).toJson(QJsonDocument::Compact);
    const QJsonObject header{
        {QStringLiteral("event_id"), payload.value(QStringLiteral("event_id"))},
        {QStringLiteral("sent_at"), QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs)},
    };
    // The length counts the UTF-8 bytes of the body, not characters, and leaves out the line break
    // after it.
    const QJsonObject item{{QStringLiteral("type"), type},
                           {QStringLiteral("length"), static_cast<qint64>(body.size())}};
    return line(header) + line(item) + body + '\n';
}

QString eventId(const QByteArray& envelope) {
    // Bytes without a line break or with an unreadable first line end as an empty object, and so
    // as an empty id.
    const QJsonDocument header = QJsonDocument::fromJson(envelope.left(envelope.indexOf('\n')));
    return header.object().value(QStringLiteral("event_id")).toString();
}

QJsonObject startTransaction(const QString& release, qint64 startMs, qint64 endMs) {
    const QString traceId = newId(32);
    // Dividing by 1000.0 keeps the milliseconds: 1500 becomes 1.5 seconds.
    return {
        {QStringLiteral("event_id"), newId(32)},
        {QStringLiteral("type"), QStringLiteral("transaction")},
        {QStringLiteral("transaction"), QStringLiteral("app.start")},
        {QStringLiteral("platform"), QStringLiteral("native")},
        {QStringLiteral("release"), release},
        {QStringLiteral("start_timestamp"), startMs / 1000.0},
        {QStringLiteral("timestamp"), endMs / 1000.0},
        {QStringLiteral("contexts"),
         QJsonObject{{QStringLiteral("trace"),
                      QJsonObject{{QStringLiteral("trace_id"), traceId},
                                  {QStringLiteral("span_id"), newId(16)},
                                  {QStringLiteral("op"), QStringLiteral("app.start")},
                                  {QStringLiteral("status"), QStringLiteral("ok")}}}}},
        {QStringLiteral("spans"), QJsonArray()},
    };
}

} // namespace CrashEnvelope
