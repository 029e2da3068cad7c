/*
 * Decodes a picture file, shrinks it to a bounding box and encodes it under a fresh random name,
 * so repeated picks of one source don't overwrite each other.
 */
#include "image_fit.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QUuid>

QImage fitWithin(const QImage& image, QSize bound) {
    if (image.isNull() || (image.width() <= bound.width() && image.height() <= bound.height()))
        return image;
    // A 1024 by 512 picture in a 512 by 512 box becomes 512 by 256: the tighter side sets the
    // scale.
    return image.scaled(bound, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

QString writeFittedCopy(const QString& sourcePath, const QString& targetDir, QSize bound) {
    QImageReader reader(sourcePath);
    reader.setAutoTransform(true); // photos carry their orientation in EXIF
    // Asked before read(), because the reader reports an empty format once the image has been
    // read, and then every copy would become PNG.
    const QByteArray format = reader.format();
    const QImage image = reader.read();
    if (image.isNull())
        return {};
    const QByteArray outFormat =
        QImageWriter::supportedImageFormats().contains(format) ? format : QByteArray("png");
    const QString name = QUuid::createUuid().toString(QUuid::WithoutBraces) + QLatin1Char('.') +
                         QString::fromLatin1(outFormat);
    const QString path = QDir(targetDir).filePath(name);
    QImageWriter writer(path, outFormat);
    writer.setQuality(100);
    if (!writer.write(fitWithin(image, bound)))
        return {};
    // A copy of someone's picture is theirs alone.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    return QFileInfo(path).absoluteFilePath();
}
