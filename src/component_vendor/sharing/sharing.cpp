#include "sharing.h"

#include "framework/logger.h"
#include "share_files.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace {

// Bytes held in memory become a file of their own among the files waiting to be shared.
QString writeOut(const SharedFile& file) {
    return writeShareFile(file.bytes, QFileInfo(file.name).suffix());
}

// Desktop systems have no share sheet: the file opens in the program the system keeps for it.
class SystemHandlerSharing : public Sharing {
public:
    QCoro::Task<> shareFile(SharedFile file) override {
        const QString path = file.path.isEmpty() ? writeOut(file) : file.path;
        if (!QDesktopServices::openUrl(QUrl::fromLocalFile(path)))
            L::w(QStringLiteral("分享: 没有打开 %1 的程序").arg(path));
        co_return;
    }
};

SystemHandlerSharing g_systemHandler;
Sharing* g_installed = nullptr;

} // namespace

Sharing& Sharing::instance() {
    return g_installed ? *g_installed : g_systemHandler;
}

void Sharing::install(Sharing* sharing) {
    g_installed = sharing;
}

QCoro::Task<> Sharing::shareFiles(QList<SharedFile> files) {
    for (SharedFile& file : files)
        co_await shareFile(std::move(file));
}
