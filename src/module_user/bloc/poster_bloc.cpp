#include "poster_bloc.h"

#include "component_constant/resource/app_settings.h"
#include "component_data/data_source/local/flags.h"
#include "component_ui/markdown/clipboard.h"
#include "component_ui/media/permission_gate.h"
#include "component_vendor/sharing/photo_gallery.h"
#include "component_vendor/sharing/share_files.h"
#include "component_vendor/sharing/sharing.h"
#include "framework/actions.h"
#include "framework/failure.h"
#include "module_core/share/item_capture.h"
#include "user_actions.h"

#include <QFile>

namespace {

QCoro::Task<> saveToGallery(QByteArray png) {
    // A refused permission ends the task normally, so no failure is raised.
    if (PermissionGate::pass(PermissionGate::Kind::Gallery))
        co_await PhotoGallery::instance().saveImage(std::move(png));
}

// Nobody waits for the gallery; its failure is shown like any other.
QCoro::Task<> saveToGalleryAside(QByteArray png) {
    // The bytes are taken by value because this task is spawned and can outlive performShare(),
    // whose own copy ends with it.
    co_await runQuietAction(saveToGallery(std::move(png)));
}

// The file stays in the owner-only share folder after the sheet returns: the app it was given
// to may read it later, and the folder is emptied at the next start. Only a file the sheet
// refused goes at once.
// The file is named before the co_await: GCC 12 destroys a braced temporary in one twice.
QCoro::Task<> shareAsFile(const QByteArray& png) {
    const QString path = writeShareFile(png, QStringLiteral("png"));
    SharedFile file{.path = path,
                    .bytes = {},
                    .name = QStringLiteral("mirelo-poster.png"),
                    .mimeType = QStringLiteral("image/png")};
    try {
        co_await Sharing::instance().shareFile(std::move(file));
    } catch (...) {
        QFile::remove(path);
        throw;
    }
}

} // namespace

void PosterBLoC::setPosterKey(QQuickItem* item) {
    if (m_poster == item)
        return;
    m_poster = item;
    emit posterKeyChanged();
}

QString PosterBLoC::landingUrl() {
    return AppSettings::inviteLandingUrl();
}

QString PosterBLoC::longPressHint() {
    return Flags::isDesktop() ? QStringLiteral("长按复制, 分享给好友")
                              : QStringLiteral("长按保存, 分享给好友");
}

QCoro::Task<> PosterBLoC::performShare() {
    const QByteArray png = co_await captureAsPng(m_poster);
    if (png.isEmpty())
        throw TextFailure(QStringLiteral("截图失败, 请稍后再试"));
    // On a platform that is neither, the capture is simply discarded.
    if (Flags::isMobile()) {
        spawn(saveToGalleryAside(png));
        co_await shareAsFile(png);
    } else if (Flags::isDesktop()) {
        copyToClipboard({}, png);
    }
}

void PosterBLoC::share() {
    spawn(userAction(performShare()));
}
