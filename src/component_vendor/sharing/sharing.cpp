#include "sharing.h"

#include "framework/failure.h"
#include "framework/logger.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>
#include <QUuid>

namespace {

// Bytes held in memory become a file of their own in the temporary directory.
QString writeOut(const SharedFile& file) {
    const QString directory = QStandardPaths::writableLocation(QStandardPaths::TempLocation) +
                              QStringLiteral("/mirelo-share");
    const QString suffix = QFileInfo(file.name).suffix();
    const QString path = directory + u'/' + QUuid::createUuid().toString(QUuid::WithoutBraces) +
                         (suffix.isEmpty() ? QString() : u'.' + suffix);
    QFile out(path);
    if (!QDir().mkpath(directory) || !out.open(QIODevice::WriteOnly) ||
        out.write(file.bytes) != file.bytes.size())
        throw TextFailure(QStringLiteral("分享文件写入失败: ") + out.errorString());
    return path;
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
