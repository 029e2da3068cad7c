#pragma once

#include <QString>
#include <QUrl>
#include <optional>

// Where crash reports go, read from the reporter address `https://KEY@HOST/PROJECT`: the
// public key that signs each upload and the envelope endpoint of the project.
struct CrashAddress {
    QString publicKey;
    QUrl envelopeUrl;

    // Empty for anything but an https address with a 32-digit hexadecimal key and a numeric
    // project. Plain http is taken only for a loopback host (the development service).
    static std::optional<CrashAddress> parse(const QString& address);

    // The value of the X-Sentry-Auth header that goes with every upload.
    QByteArray authHeader(const QString& client) const;
};
