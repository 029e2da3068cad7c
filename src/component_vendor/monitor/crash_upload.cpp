/*
 * Sends one envelope as an HTTP POST from a coroutine, then reduces the reply to a status number
 * and, for a status outside 200 to 299, a text for the caller.
 */
#include "crash_upload.h"

#include <QCoro/QCoroNetworkReply>
#include <QNetworkAccessManager>
#include <QNetworkReply>

#include <memory>

QCoro::Task<int> uploadEnvelope(QNetworkAccessManager& network, const CrashAddress& address,
                                QByteArray envelope, QString client, QString* problem) {
    QNetworkRequest request(address.envelopeUrl);
    request.setHeader(QNetworkRequest::ContentTypeHeader,
                      QByteArrayLiteral("application/x-sentry-envelope"));
    request.setRawHeader("X-Sentry-Auth", address.authHeader(client));
    request.setTransferTimeout(30000);
    std::unique_ptr<QNetworkReply> reply(network.post(request, envelope));
    co_await qCoro(reply.get()).waitForFinished();
    // Without an HTTP answer the attribute is unset and converts to 0, so the text comes from the
    // network error instead; a 429 would give "HTTP 429".
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (problem && (status < 200 || status >= 300))
        *problem = status == 0 ? reply->errorString() : QStringLiteral("HTTP %1").arg(status);
    co_return status;
}
