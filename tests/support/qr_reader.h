#pragma once

#include <QImage>
#include <QStringList>

// The texts of the QR codes a QR reader finds in a picture (none when it finds none).
QStringList readQrCodes(const QImage& picture);
