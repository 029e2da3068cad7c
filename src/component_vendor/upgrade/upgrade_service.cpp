#include "upgrade_service.h"

#include "framework/logger.h"

#include <QDesktopServices>

namespace {

// Desktop systems have no store to ask and install upgrades themselves: a store entry that is a
// web page opens in the browser, and nothing is downloaded.
class DesktopUpgradeService : public UpgradeService {
public:
    bool openStore(const QString& entry) override {
        const QUrl url(entry);
        const QString scheme = url.scheme().toLower();
        if ((scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
            QDesktopServices::openUrl(url))
            return true;
        L::w(QStringLiteral("无法打开应用商店: ") + entry);
        return false;
    }
    std::optional<qint64> download(const QUrl& url, const QString&) override {
        L::w(QStringLiteral("此平台不能下载安装包: ") + url.toString());
        return std::nullopt;
    }
    void pause(qint64) override {}
    void resume(qint64) override {}
    void cancel(qint64) override {}
    bool installPackage(qint64) override { return false; }
};

UpgradeService* installed = nullptr;

} // namespace

UpgradeService& UpgradeService::instance() {
    static DesktopUpgradeService fallback;
    return installed ? *installed : fallback;
}

void UpgradeService::use(UpgradeService* service) {
    installed = service;
}
