/*
 * Works out folders, file names and name patterns for a file picker, converting between URLs and
 * local paths. Input that gives no usable path yields an empty result, except in startFolder,
 * which falls back to the home folder.
 */
#include "file_picker_paths.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QVariantMap>

QUrl FilePickerPaths::startFolder(const QUrl& suggested) {
    if (suggested.isLocalFile()) {
        // Takes the folder that holds the suggested file: /a/b/c.txt gives /a/b.
        const QDir folder = QFileInfo(suggested.toLocalFile()).absoluteDir();
        if (folder.exists())
            return QUrl::fromLocalFile(folder.absolutePath());
    }
    const QString home = QStandardPaths::writableLocation(QStandardPaths::HomeLocation);
    return QUrl::fromLocalFile(home.isEmpty() ? QDir::homePath() : home);
}

// "Images (*.png *.jpg)" gives "*.png" and "*.jpg"; without brackets the whole filter is split at
// spaces. A lone "*" among the patterns makes the list empty, since it matches every name.
QStringList FilePickerPaths::globsOf(const QString& nameFilter) {
    static const QRegularExpression inBrackets(QStringLiteral("\\(([^)]*)\\)"));
    const QRegularExpressionMatch match = inBrackets.match(nameFilter);
    const QString patterns = match.hasMatch() ? match.captured(1) : nameFilter;
    QStringList globs = patterns.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (globs.contains(QStringLiteral("*")))
        return {};
    return globs;
}

QString FilePickerPaths::fileNameOf(const QUrl& file) {
    return file.isLocalFile() ? QFileInfo(file.toLocalFile()).fileName() : QString();
}

QUrl FilePickerPaths::fileIn(const QUrl& folder, const QString& name) {
    // Keeps only the last part of the name, so "../x.txt" becomes "x.txt" and the result lies
    // directly in `folder`.
    const QString plain = QFileInfo(name.trimmed()).fileName();
    if (plain.isEmpty() || plain == QStringLiteral(".") || plain == QStringLiteral(".."))
        return {};
    return QUrl::fromLocalFile(QDir(folder.toLocalFile()).filePath(plain));
}

QVariantList FilePickerPaths::foldersAlong(const QUrl& folder) {
    QVariantList along;
    QDir at(QDir::cleanPath(folder.toLocalFile()));
    if (folder.isEmpty() || !at.isAbsolute())
        return along;
    const QString home = QDir::cleanPath(startFolder({}).toLocalFile());
    // The added slash keeps /home/ann2 from counting as inside /home/ann.
    const bool inHome =
        at.absolutePath() == home || at.absolutePath().startsWith(home + QLatin1Char('/'));
    // Climbs from the folder upwards and prepends, so the outermost folder comes first: /usr/share
    // gives "/", "usr", "share". It ends at the home folder, at the root or where cdUp fails.
    while (true) {
        const QString path = at.absolutePath();
        // Inside the home folder the path begins there, as people know it.
        if (inHome && path == home) {
            along.prepend(QVariantMap{{QStringLiteral("name"), QStringLiteral("主目录")},
                                      {QStringLiteral("url"), QUrl::fromLocalFile(path)}});
            break;
        }
        // A root has no directory name, so its path is shown instead.
        const QString name = at.isRoot() ? QDir::toNativeSeparators(path) : at.dirName();
        along.prepend(QVariantMap{{QStringLiteral("name"), name},
                                  {QStringLiteral("url"), QUrl::fromLocalFile(path)}});
        if (at.isRoot() || !at.cdUp())
            break;
    }
    return along;
}

QUrl FilePickerPaths::parentOf(const QUrl& folder) {
    QDir at(QDir::cleanPath(folder.toLocalFile()));
    // The root has no parent, and cdUp fails if the parent doesn't exist; both give an empty URL.
    if (folder.isEmpty() || !at.isAbsolute() || at.isRoot() || !at.cdUp())
        return {};
    return QUrl::fromLocalFile(at.absolutePath());
}
