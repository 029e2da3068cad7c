#pragma once

#include "component_ui/media/picked_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QObject>
#include <QStandardPaths>
#include <QUrl>

// Files for the file picker's tests to find: pictures of given sizes and plain files, in a new
// folder under the home folder; and what the tests check of what a pick delivered.
class PickerFiles : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    Q_INVOKABLE QUrl home() const { return QUrl::fromLocalFile(QDir::homePath()); }

    // A new folder `name` under home holding each file of `files`: "w x h" a PNG of that size
    // named by its key, anything else a small text file.
    Q_INVOKABLE QUrl makeFolder(const QString& name, const QVariantMap& files) const {
        QDir folder(QDir::homePath());
        folder.mkpath(name);
        folder.cd(name);
        for (auto it = files.begin(); it != files.end(); ++it) {
            const QStringList size = it.value().toString().split(QLatin1Char('x'));
            if (size.size() == 2) {
                QImage picture(size[0].toInt(), size[1].toInt(), QImage::Format_RGB32);
                picture.fill(Qt::darkCyan);
                picture.save(folder.filePath(it.key()));
            } else {
                QFile text(folder.filePath(it.key()));
                text.open(QIODevice::WriteOnly);
                text.write("text");
            }
        }
        return QUrl::fromLocalFile(folder.absolutePath());
    }

    Q_INVOKABLE QSize imageSize(const QString& path) const { return QImage(path).size(); }
    // Whether a delivered copy lies in the program's private folder, for its owner only.
    Q_INVOKABLE bool isPrivateCopy(const QString& path) const {
        const QFileInfo file(path);
        const auto others = QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup |
                            QFile::WriteOther | QFile::ExeGroup | QFile::ExeOther;
        return file.absolutePath() == QDir(pickedFilesDirectory()).absolutePath() &&
               !(file.permissions() & others) &&
               !(QFileInfo(file.absolutePath()).permissions() & others);
    }
};
