#include "atomic_file.h"

#include "framework/failure.h"

#include <QSaveFile>

void writeFileAtomically(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    // Never the unsafe fallback of writing in place when the directory refuses new files.
    file.setDirectWriteFallback(false);
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit())
        return;
    const QString reason = file.errorString();
    file.cancelWriting();
    throw TextFailure(QStringLiteral("文件写入失败: %1 (%2)").arg(path, reason));
}
