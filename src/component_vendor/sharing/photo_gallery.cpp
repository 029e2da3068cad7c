/*
 * Routes callers to the installed gallery while one is set, otherwise to a built-in fallback whose
 * saveImage logs a warning and completes normally.
 */
#include "photo_gallery.h"

#include "framework/logger.h"

namespace {

class NoGallery : public PhotoGallery {
public:
    QCoro::Task<> saveImage(QByteArray) override {
        L::w(QStringLiteral("此平台没有相册, 图片未保存"));
        co_return;
    }
};

NoGallery g_noGallery;
PhotoGallery* g_installed = nullptr;

} // namespace

PhotoGallery& PhotoGallery::instance() {
    return g_installed ? *g_installed : g_noGallery;
}

void PhotoGallery::install(PhotoGallery* gallery) {
    g_installed = gallery;
}
