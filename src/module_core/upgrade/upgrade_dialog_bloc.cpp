/*
 * Drives the upgrade dialog from the offer to the install. startUpgrade picks a route from the
 * record's urlType and the platform, and only a package on Android becomes a download tracked
 * here. Events for that download arrive in onProgress. Changes of view, id, status and progress go
 * through changed, which stores the four together and decides which signals to emit. Cancelling
 * returns to the offer but keeps the id, so later calls still address the last download.
 */
#include "upgrade_dialog_bloc.h"

#include "component_data/data_source/data_source.h"
#include "component_data/data_source/local/flags.h"
#include "component_data/data_source/local/packages.h"
#include "component_data/data_source/local/prefs/prefs.h"
#include "framework/actions.h"
#include "framework/json_variant.h"
#include "framework/logger.h"
#include "module_core/router/link_opener.h"
#include "module_core/upgrade/upgrade_record.h"

#include <QPointer>
#include <QRegularExpression>

namespace {

bool onAndroid() {
    return Flags::platform() == Flags::Platform::Android;
}

} // namespace

UpgradeDialogBLoC::UpgradeDialogBLoC(QObject* parent)
    : QObject(parent) {
    if (onAndroid())
        connect(&UpgradeService::instance(), &UpgradeService::progressed, this,
                &UpgradeDialogBLoC::onProgress);
}

void UpgradeDialogBLoC::setUpgrade(const QVariant& upgrade) {
    // An unreadable record replaces the previous one with a default record, so the dialog never
    // keeps showing an older offer.
    m_upgrade = upgradeFromQml(upgrade).value_or(AppUpgradeDO());
    emit upgradeChanged();
}

QVariant UpgradeDialogBLoC::upgradeVariant() const {
    return jsonToVariant(m_upgrade.toJson());
}

QString UpgradeDialogBLoC::confirmTitle() const {
    return QStringLiteral("发现新版本(") + m_upgrade.version.value_or(QString()) +
           QStringLiteral(")");
}

QString UpgradeDialogBLoC::description() const {
    const QString content = m_upgrade.content.value_or(QString());
    return content.isEmpty() ? QStringLiteral("有新的版本") : content;
}

QString UpgradeDialogBLoC::downloadTitle() const {
    if (m_status == Failed)
        return QStringLiteral("下载失败");
    QString title = QStringLiteral("正在下载 ");
    // At zero the title carries no figure; at 42.5 it ends in "(42.50/100)".
    if (m_progress > 0)
        title +=
            QStringLiteral("(") + QString::number(m_progress, 'f', 2) + QStringLiteral("/100)");
    return title;
}

QString UpgradeDialogBLoC::packageFileName() const {
    // The version comes from the service: nothing in it may climb out of the download folder.
    static const QRegularExpression unsafe(QStringLiteral("[^A-Za-z0-9._+-]|^\\.+"));
    QString version = m_upgrade.version.value_or(QString());
    // A leading run of dots becomes one underscore, as does each other character outside the
    // allowed set: "../2.0" turns into "__2.0".
    version.replace(unsafe, QStringLiteral("_"));
    return DataSource::package().packageName() + QLatin1Char('-') + version + QLatin1Char('-') +
           version + QStringLiteral(".apk");
}

void UpgradeDialogBLoC::ignoreVersion() {
    spawn(rememberIgnored());
}

QCoro::Task<> UpgradeDialogBLoC::rememberIgnored() {
    // The dialog can be destroyed while the preference is being written, so members are touched
    // after the await only through this guard. If storing fails, the dialog stays open.
    QPointer<UpgradeDialogBLoC> self(this);
    const QString version = m_upgrade.version.value_or(QString());
    const bool stored = co_await runQuietAction(Prefs::instance().ignoreUpgrade(version));
    if (self && stored)
        emit self->closeRequested();
}

void UpgradeDialogBLoC::startUpgrade() {
    const QString link = m_upgrade.url.value_or(QString());
    if (m_upgrade.urlType != 0) {
        LinkOpener::instance()->open(QUrl(link));
        return;
    }
    if (!onAndroid()) {
        UpgradeService::instance().openStore(link);
        return;
    }
    startDownload();
}

void UpgradeDialogBLoC::startDownload() {
    const QUrl link(m_upgrade.url.value_or(QString()));
    const QString scheme = link.scheme().toLower();
    // Stays empty when the scheme is refused or the service starts nothing; both cases end in the
    // same return to the offer.
    std::optional<qint64> id;
    if (scheme == QLatin1String("https") || scheme == QLatin1String("http"))
        id = UpgradeService::instance().download(link, packageFileName());
    else
        L::w(QStringLiteral("安装包地址无效: ") + link.toString());
    if (!id) {
        // Nothing is downloading: the offer shows, with its buttons.
        changed(false, m_downloadId, m_status, m_progress);
        return;
    }
    // A new download starts over; its own events will follow.
    changed(true, id, NoStatus, 0);
}

void UpgradeDialogBLoC::onProgress(const DownloadProgress& progress) {
    // Events of other downloads, such as one that a restart has replaced, are dropped by their id.
    if (!m_downloadId || progress.id != *m_downloadId)
        return;
    // Statuses other than Running and Successful keep the last known progress, so a pause at 40
    // still shows 40.
    double percent = m_progress;
    if (progress.status == Running) {
        percent = progress.percent.value_or(0);
        L::d(QStringLiteral("下载进度: ") + QString::number(percent, 'f', 2));
    } else if (progress.status == Successful) {
        percent = 100;
    }
    // The view flag is passed on unchanged, so an event that arrives after a cancel updates the
    // status without bringing the download view back.
    changed(m_downloading, m_downloadId, progress.status, percent);
}

void UpgradeDialogBLoC::cancelDownload() {
    if (m_downloadId)
        UpgradeService::instance().cancel(*m_downloadId);
    // Progress drops to 0 unless the package had already arrived in full.
    changed(false, m_downloadId, m_status, m_status == Successful ? m_progress : 0);
}

void UpgradeDialogBLoC::changed(bool downloading, std::optional<qint64> id, int status,
                                double progress) {
    const bool stateMoved =
        downloading != m_downloading || id != m_downloadId || status != m_status;
    // A state change counts as a progress change too, because downloadTitle depends on the status
    // but is notified by progressChanged. A failure at an unchanged 42 percent must still refresh
    // the title.
    const bool progressMoved = stateMoved || progress != m_progress;
    // All four are stored before either signal, so a handler reads values that belong together.
    m_downloading = downloading;
    m_downloadId = id;
    m_status = status;
    m_progress = progress;
    if (stateMoved)
        emit stateChanged();
    if (progressMoved)
        emit progressChanged();
}

void UpgradeDialogBLoC::pauseDownload() {
    if (m_downloadId)
        UpgradeService::instance().pause(*m_downloadId);
}

void UpgradeDialogBLoC::resumeDownload() {
    if (m_downloadId)
        UpgradeService::instance().resume(*m_downloadId);
}

void UpgradeDialogBLoC::restartDownload() {
    startDownload();
}

void UpgradeDialogBLoC::installPackage() {
    if (m_downloadId && !UpgradeService::instance().installPackage(*m_downloadId))
        L::w(QStringLiteral("安装包无法安装"));
}
