#include "atomic_file.h"

#include "framework/failure.h"

#include <QFileInfo>
#include <QTemporaryFile>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

[[noreturn]] void fail(const QString& path, const QString& reason) {
    throw TextFailure(QStringLiteral("文件写入失败: %1 (%2)").arg(path, reason));
}

} // namespace

// The temporary file is renamed over the target without waiting for the disk first: an export
// is a copy of what the program keeps, so what matters is that nobody ever reads half of it.
void writeFileAtomically(const QString& path, const QByteArray& bytes) {
    const QFileInfo target(path);
    if (target.isDir())
        fail(path, QStringLiteral("是一个文件夹"));
    QTemporaryFile temporary(target.absolutePath() + u'/' + u'.' + target.fileName() +
                             QStringLiteral(".XXXXXX"));
    if (!temporary.open())
        fail(path, temporary.errorString());
    if (temporary.write(bytes) != bytes.size() || !temporary.flush())
        fail(path, temporary.errorString());
    // Readable like any file the user saves; the temporary one starts readable by its owner only.
    temporary.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                             QFile::ReadOther);
    if (std::rename(QFile::encodeName(temporary.fileName()).constData(),
                    QFile::encodeName(target.absoluteFilePath()).constData()) != 0)
        fail(path, QString::fromLocal8Bit(std::strerror(errno)));
    temporary.setAutoRemove(false);
}
