/*
 * Keeps the cache subfolder for picked pictures: its path is worked out afresh on each call, so
 * making, releasing and clearing agree on the place without shared state.
 */
#include "picked_files.h"

#include "framework/logger.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

QString pickedFilesDirectory() {
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) +
           QStringLiteral("/picked");
}

QString makePickedFilesDirectory() {
    const QString directory = pickedFilesDirectory();
    // mkpath also succeeds on an existing folder, so the owner-only permissions are applied again
    // on every call.
    if (!QDir().mkpath(directory) ||
        !QFile::setPermissions(directory, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
        return {};
    return directory;
}

void releasePickedFile(const QString& path) {
    if (path.isEmpty())
        return;
    const QFileInfo file(path);
    // Only direct children match; a file in a subfolder stays.
    if (file.absoluteDir().absolutePath() != QDir(pickedFilesDirectory()).absolutePath())
        return;
    QFile::remove(file.absoluteFilePath());
}

void clearPickedFiles() {
    QDir directory(pickedFilesDirectory());
    if (directory.exists() && !directory.removeRecursively())
        L::w(QStringLiteral("未能清理所选图片的副本: ") + directory.path());
}
