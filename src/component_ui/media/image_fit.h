#pragma once

#include <QImage>
#include <QSize>
#include <QString>

// Picked pictures are delivered no larger than this box; only their size is limited.
inline constexpr QSize kPickedImageBound{512, 512};

// The image scaled down, keeping its aspect ratio, so it fits within `bound`; smaller images are
// returned unchanged.
QImage fitWithin(const QImage& image, QSize bound = kPickedImageBound);

// Reads the picture at `sourcePath`, fits it within `bound` and writes it as a new file in
// `targetDir` (same format when it can be written, PNG otherwise, full quality). Returns the new
// file's path, or an empty string when the picture can't be read or written.
QString writeFittedCopy(const QString& sourcePath, const QString& targetDir,
                        QSize bound = kPickedImageBound);
