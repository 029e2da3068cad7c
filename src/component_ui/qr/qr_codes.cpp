/*
 * Draws the code, writes it as PNG into memory and returns it as base64 text, so QML gets the
 * picture without a file on disk.
 */
#include "qr_codes.h"

#include "qr_image.h"

#include <QBuffer>

QrCodes::QrCodes(QObject* parent)
    : QObject(parent) {}

QString QrCodes::dataUrl(const QString& data, int size, const QColor& color) const {
    const QImage image = renderQrCode(data, size, color);
    if (image.isNull())
        return {};
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64());
}
