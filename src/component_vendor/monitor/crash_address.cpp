/*
 * Splits a reporter address into the public key and the upload URL, and refuses the whole address
 * when one part does not fit. A path of /app/42/ gives project 42 and the endpoint path
 * /app/api/42/envelope/.
 */
#include "crash_address.h"

#include <QHostAddress>
#include <QRegularExpression>

namespace {

bool isLoopback(const QString& host) {
    if (host == QLatin1String("localhost"))
        return true;
    // Only an IP literal parses here; names are not resolved, so any host name other than
    // localhost counts as remote.
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

} // namespace

std::optional<CrashAddress> CrashAddress::parse(const QString& address) {
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty() || !url.password().isEmpty() || url.hasQuery() ||
        url.hasFragment())
        return std::nullopt;
    const bool secure = url.scheme() == QLatin1String("https");
    const bool localPlain = url.scheme() == QLatin1String("http") && isLoopback(url.host());
    if (!secure && !localPlain)
        return std::nullopt;

    static const QRegularExpression key(QStringLiteral("^[0-9a-f]{32}$"));
    if (!key.match(url.userName()).hasMatch())
        return std::nullopt;

    // The project is the last path segment; anything before it is a path prefix of the service.
    QString path = url.path();
    while (path.endsWith(u'/'))
        path.chop(1);
    const qsizetype slash = path.lastIndexOf(u'/');
    const QString project = path.mid(slash + 1);
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,20}$"));
    if (slash < 0 || !digits.match(project).hasMatch())
        return std::nullopt;

    // Built from an empty URL so the key stays out of it; authHeader carries the key instead. A
    // missing port is -1, which setPort takes as "none".
    QUrl endpoint;
    endpoint.setScheme(url.scheme());
    endpoint.setHost(url.host());
    endpoint.setPort(url.port());
    endpoint.setPath(path.left(slash) + QStringLiteral("/api/") + project +
                     QStringLiteral("/envelope/"));
    return CrashAddress{url.userName(), endpoint};
}

QByteArray CrashAddress::authHeader(const QString& client) const {
    return QStringLiteral("Sentry sentry_version=7, sentry_client=%1, sentry_key=%2")
        .arg(client, publicKey)
        .toLatin1();
}
