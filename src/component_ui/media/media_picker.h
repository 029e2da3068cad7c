#pragma once

#include "component_data/model/endpoint/media_data.h"

#include <QList>
#include <QObject>
#include <QUrl>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <optional>

// The C++ half of the pick operations: the permission steps before a picker opens and the
// delivery of what the picker returned (fitted within 512 by 512, as `MediaData`). The pickers
// themselves are QML (the system file dialog on desktops).
class MediaPicker : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static constexpr int kMaxMultiPick = 4;

    explicit MediaPicker(QObject* parent = nullptr);

    Q_INVOKABLE bool allowGallery() const;
    Q_INVOKABLE bool allowCamera() const;

    // One picked file as `{file: path}` of its fitted copy, or undefined when nothing usable
    // was picked.
    Q_INVOKABLE QVariant deliver(const QUrl& picked) const;
    // The first four picked files, in pick order, each as `{file: path}`.
    Q_INVOKABLE QVariantList deliverMany(const QList<QUrl>& picked) const;

    static std::optional<MediaData> fitted(const QString& path);
    static QList<MediaData> fittedMany(const QStringList& paths);
};
