/*
 * Turns what a picker returned into bounded copies for QML. Both deliver methods convert URLs to
 * local paths and go through fitted, which writes the copy into the picked-files folder; toVariant
 * then wraps the copy's path, so QML gets that and not the original's.
 */
#include "media_picker.h"

#include "framework/logger.h"
#include "image_fit.h"
#include "permission_gate.h"
#include "picked_files.h"

#include <QDir>
#include <QStandardPaths>

namespace {

QVariantMap toVariant(const MediaData& media) {
    return {{QStringLiteral("file"), media.file.absoluteFilePath()}};
}

} // namespace

MediaPicker::MediaPicker(QObject* parent)
    : QObject(parent) {}

bool MediaPicker::allowGallery() const {
    return PermissionGate::pass(PermissionGate::Kind::Gallery);
}

bool MediaPicker::allowCamera() const {
    return PermissionGate::pass(PermissionGate::Kind::Camera);
}

std::optional<MediaData> MediaPicker::fitted(const QString& path) {
    if (path.isEmpty())
        return std::nullopt;
    const QString folder = makePickedFilesDirectory();
    // An empty folder must not reach writeFittedCopy, since QDir would take it for the working
    // directory. Either failure leaves `copy` empty and ends in the branch below.
    const QString copy = folder.isEmpty() ? QString() : writeFittedCopy(path, folder);
    if (copy.isEmpty()) {
        L::w(QStringLiteral("无法读取所选图片: ") + path);
        return std::nullopt;
    }
    return MediaData{QFileInfo(copy)};
}

QList<MediaData> MediaPicker::fittedMany(const QStringList& paths) {
    QList<MediaData> result;
    for (const QString& path : paths) {
        // Counts copies made, not paths tried: of five paths with the second unreadable, the other
        // four are returned.
        if (result.size() == kMaxMultiPick)
            break;
        if (auto media = fitted(path))
            result.append(*media);
    }
    return result;
}

QVariant MediaPicker::deliver(const QUrl& picked) const {
    // A URL that isn't a local file gives an empty path, which fitted answers with nothing.
    const auto media = fitted(picked.toLocalFile());
    return media ? QVariant(toVariant(*media)) : QVariant();
}

QVariantList MediaPicker::deliverMany(const QList<QUrl>& picked) const {
    QStringList paths;
    for (const QUrl& url : picked)
        paths.append(url.toLocalFile());
    QVariantList result;
    for (const MediaData& media : fittedMany(paths))
        result.append(toVariant(media));
    return result;
}
