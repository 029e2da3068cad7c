/*
 * Keeps outgoing files in a "share" folder under the cache location, creating the folder on each
 * write and removing it whole on cleanup.
 */
#include "share_files.h"

#include "framework/failure.h"
#include "framework/logger.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QUuid>

QString shareFilesDirectory() {
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) +
           QStringLiteral("/share");
}

QString makeShareFilesDirectory() {
    const QString directory = shareFilesDirectory();
    // mkpath also succeeds for an existing folder, so the owner-only permissions are applied again
    // on every call.
    if (!QDir().mkpath(directory) ||
        !QFile::setPermissions(directory, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
        throw TextFailure(QStringLiteral("分享文件写入失败: 无法创建 ") + directory);
    return directory;
}

QString writeShareFile(const QByteArray& bytes, const QString& suffix) {
    const QString directory = makeShareFilesDirectory();
    // Suffix "png" gives "<uuid>.png"; an empty suffix adds no dot either.
    const QString path = directory + u'/' + QUuid::createUuid().toString(QUuid::WithoutBraces) +
                         (suffix.isEmpty() ? QString() : u'.' + suffix);
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size()) {
        // The reason is read before remove(), which can reset the file's error; remove() also
        // closes and deletes a partly written file.
        const QString reason = out.errorString();
        out.remove();
        throw TextFailure(QStringLiteral("分享文件写入失败: ") + reason);
    }
    return path;
}

void clearShareFiles() {
    QDir directory(shareFilesDirectory());
    if (directory.exists() && !directory.removeRecursively())
        L::w(QStringLiteral("分享: 未能清理 ") + directory.path());
}
