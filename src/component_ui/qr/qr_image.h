#pragma once

#include <QColor>
#include <QImage>
#include <QString>

// A QR code of `data` as a `size` by `size` image: the modules drawn in `color` on white, with a
// quiet zone of a tenth of `size` on every side. A null image when the data can't be encoded.
QImage renderQrCode(const QString& data, int size, const QColor& color = Qt::black);
