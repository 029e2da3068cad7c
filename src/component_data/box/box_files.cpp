/*
 * Builds the paths of a box's files from directory, name and extension, and checks and lower-cases
 * the box name that goes into them.
 */
#include "box_files.h"

#include "box_error.h"

QString BoxFiles::path(const QString& extension) const {
    return directory + u'/' + name + extension;
}

QString BoxFiles::tornTail(const QString& stamp, int attempt) const {
    QString suffix = QStringLiteral(".torn-") + stamp;
    if (attempt > 1)
        suffix += u'-' + QString::number(attempt);
    return path(suffix + QStringLiteral(".bin"));
}

QString normalisedBoxName(const QString& name) {
    // "Notes" and "notes" therefore name the same box and share its files.
    const QString lower = name.toLower();
    if (lower.isEmpty() || lower == QLatin1String(".") || lower == QLatin1String("..") ||
        lower.contains(u'/') || lower.contains(QChar(0)))
        throw BoxError(BoxError::Kind::BadName,
                       QStringLiteral("\"%1\" cannot be the name of a box").arg(name));
    return lower;
}
