#pragma once

#include <QByteArray>
#include <QCoro/QCoroTask>

// The phone's photo gallery. One process-wide instance; platforms without a gallery (desktop
// systems) have one that keeps nothing and says so in the log.
class PhotoGallery {
public:
    virtual ~PhotoGallery() = default;

    static PhotoGallery& instance();
    // Replaces the process-wide instance (a phone's gallery, fakes in tests); nullptr returns to
    // the default one. The caller keeps ownership.
    static void install(PhotoGallery* gallery);

    // Saves a PNG picture into the gallery. Throws when the gallery refuses it.
    virtual QCoro::Task<> saveImage(QByteArray png) = 0;
};
