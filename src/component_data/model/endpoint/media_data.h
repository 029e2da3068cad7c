#pragma once

#include <QFileInfo>
#include <QString>

// One picture picked for feedback. It has no JSON form.
struct MediaData {
    QFileInfo file{};

    // "MediaData{path: /the/file.png}"
    QString toString() const {
        return QStringLiteral("MediaData{path: ") + file.filePath() + QStringLiteral("}");
    }
};
