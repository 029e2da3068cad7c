/*
 * Sorts a finished network reply into one exception object, or a null pointer when the request
 * succeeded. The checks run in a fixed order: the caller's own abort, then an HTTP status outside
 * 200 to 299, then the network layer's error code. The failure is returned, not thrown, so the
 * calling coroutine picks the moment to raise it.
 */
#include "http_failure.h"

#include <QNetworkReply>

std::exception_ptr replyFailure(QNetworkReply* reply, bool cancelledByCaller, bool received) {
    using Kind = HttpFailure::Kind;
    const QVariant statusAttribute = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const std::optional<int> status =
        statusAttribute.isValid() ? std::optional<int>(statusAttribute.toInt()) : std::nullopt;
    const QString message = reply->errorString();
    auto http = [&](Kind kind) {
        return std::make_exception_ptr(HttpFailure(kind, message, status));
    };

    // Must be tested first: our own abort also shows up as OperationCanceledError, which the
    // switch below takes for a time-out.
    if (cancelledByCaller)
        return std::make_exception_ptr(
            HttpFailure(Kind::Cancel, QStringLiteral("请求已取消"), status));
    // A 404 becomes "HTTP 404: ..." here whatever the error code says. A reply without a status,
    // such as a refused connection, goes on to the switch.
    if (status && (*status < 200 || *status > 299))
        return std::make_exception_ptr(HttpFailure(
            Kind::BadResponse, QStringLiteral("HTTP %1: %2").arg(*status).arg(message), status));

    switch (reply->error()) {
    case QNetworkReply::NoError:
        return nullptr;
    case QNetworkReply::OperationCanceledError: // the idle timer aborted the transfer
    case QNetworkReply::TimeoutError:
        return http(received ? Kind::ReceiveTimeout : Kind::ConnectTimeout);
    case QNetworkReply::SslHandshakeFailedError:
        return http(Kind::BadCertificate);
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::UnknownNetworkError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyConnectionClosedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::ProxyTimeoutError:
        return http(Kind::ConnectionError);
    case QNetworkReply::ProtocolFailure:
    case QNetworkReply::ProtocolUnknownError:
    case QNetworkReply::ProtocolInvalidOperationError:
        return std::make_exception_ptr(HttpProtocolFailure(message));
    default:
        return http(Kind::Other);
    }
}
