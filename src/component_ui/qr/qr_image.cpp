/*
 * Encodes the text as UTF-8 bytes with libqrencode and paints the dark modules as filled squares
 * over a white image.
 */
#include "qr_image.h"

#include <QPainter>
#include <memory>
#include <qrencode.h>

QImage renderQrCode(const QString& data, int size, const QColor& color) {
    if (size <= 0)
        return {};
    const QByteArray utf8 = data.toUtf8();
    // Version 0 lets the library choose the smallest code that holds the data.
    std::unique_ptr<QRcode, decltype(&QRcode_free)> code(
        QRcode_encodeData(int(utf8.size()), reinterpret_cast<const unsigned char*>(utf8.data()), 0,
                          QR_ECLEVEL_M),
        &QRcode_free);
    if (!code)
        return {};

    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::white);
    // With size 250 the quiet zone is 25, and a code 25 modules wide gets modules of (250 - 50) /
    // 25 = 8 pixels.
    const int quiet = size / 10;
    // Fractional module sizes fill the area inside the quiet zone exactly.
    const qreal module = qreal(size - 2 * quiet) / code->width;
    QPainter painter(&image);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    for (int y = 0; y < code->width; ++y) {
        for (int x = 0; x < code->width; ++x) {
            // The lowest bit alone tells dark from light.
            if (code->data[y * code->width + x] & 1)
                painter.drawRect(QRectF(quiet + x * module, quiet + y * module, module, module));
        }
    }
    return image;
}
