#pragma once

#include <QByteArray>
#include <QString>

// Writes `bytes` to `path` whole or not at all: into a temporary file beside it, then renamed
// over it, so a reader never sees half a file and a failed write leaves what was there (and no
// temporary file). Throws a TextFailure naming the path and the reason.
void writeFileAtomically(const QString& path, const QByteArray& bytes);
