#pragma once

#include <QByteArray>
#include <QDirIterator>
#include <QFile>
#include <QString>

// Whether any file under `dir` (hidden ones and subfolders included) contains `needle`: the
// check that a secret never reached a file in clear.
inline bool anyFileContains(const QString& dir, const QByteArray& needle) {
    QDirIterator it(dir, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (file.open(QIODevice::ReadOnly) && file.readAll().contains(needle))
            return true;
    }
    return false;
}
