/*
 * Derives the data and box directories from a process-wide override or, while that is empty, from
 * Qt's standard location.
 */
#include "app_paths.h"

#include <QStandardPaths>

namespace {
QString g_override;
}

QString AppPaths::dataDirectory() {
    if (!g_override.isEmpty())
        return g_override;
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

QString AppPaths::boxDirectory() {
    return dataDirectory() + QStringLiteral("/boxes");
}

// Must run before LocalBoxes::store() builds the store, which reads the path then.
void AppPaths::setDataDirectory(const QString& directory) {
    g_override = directory;
}

void AppPaths::overrideDataDirectoryForTest(const QString& directory) {
    setDataDirectory(directory);
}
