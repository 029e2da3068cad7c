/*
 * Imitates package downloads with map entries that advance() steps toward 100 percent, called by
 * the timer or directly. An entry starts Running, can go to Paused and back, and ends Successful
 * or Failed; cancel() removes it in whatever state it is. Progress goes out through report(),
 * which emits progressed. installPackage() accepts only an id whose download reached Successful.
 */
#include "simulated_upgrade_service.h"

#include "framework/logger.h"

SimulatedUpgradeService::SimulatedUpgradeService(Options options, QObject* parent)
    : m_options(options) {
    setParent(parent);
    m_timer.setInterval(options.tickMs);
    connect(&m_timer, &QTimer::timeout, this, &SimulatedUpgradeService::advance);
    if (options.tickMs > 0)
        m_timer.start();
}

bool SimulatedUpgradeService::openStore(const QString& entry) {
    L::i(QStringLiteral("打开应用商店: ") + entry);
    m_storeEntries << entry;
    return true;
}

std::optional<qint64> SimulatedUpgradeService::download(const QUrl& url, const QString& fileName) {
    const qint64 id = m_nextId++;
    Download download{.fileName = fileName};
    // The list is empty only before the first download, so this check has to come before the
    // append below.
    if (m_startedFiles.isEmpty())
        download.failAt = m_options.failFirstAt;
    m_startedFiles << fileName;
    L::i(QStringLiteral("开始下载: ") + url.toString() + QStringLiteral(" → ") + fileName);
    m_downloads.insert(id, download);
    // Like a real service, the first event comes after the caller has the identifier.
    QTimer::singleShot(0, this, [this, id] {
        // Looked up again because cancel() may have removed the entry before the event loop got
        // here; the report carries the state of this moment, not of the start.
        const auto found = m_downloads.constFind(id);
        if (found != m_downloads.cend())
            report(id, *found);
    });
    return id;
}

void SimulatedUpgradeService::pause(qint64 id) {
    changeStatus(id, DownloadStatus::Running, DownloadStatus::Paused);
}

void SimulatedUpgradeService::resume(qint64 id) {
    changeStatus(id, DownloadStatus::Paused, DownloadStatus::Running);
}

// Acts only on a known download that is in `from`, so pausing twice or resuming a finished
// download changes nothing and emits nothing.
void SimulatedUpgradeService::changeStatus(qint64 id, DownloadStatus from, DownloadStatus to) {
    auto found = m_downloads.find(id);
    if (found == m_downloads.end() || found->status != from)
        return;
    found->status = to;
    report(id, *found);
}

void SimulatedUpgradeService::cancel(qint64 id) {
    m_downloads.remove(id);
}

bool SimulatedUpgradeService::installPackage(qint64 id) {
    const auto found = m_downloads.constFind(id);
    if (found == m_downloads.cend() || found->status != DownloadStatus::Successful)
        return false;
    L::i(QStringLiteral("安装: ") + found->fileName);
    m_installedFiles << found->fileName;
    return true;
}

void SimulatedUpgradeService::advance() {
    // Reports go out after the step, since a listener may cancel or start downloads.
    QList<qint64> moved;
    for (auto it = m_downloads.begin(); it != m_downloads.end(); ++it) {
        Download& download = *it;
        if (download.status != DownloadStatus::Running)
            continue;
        download.percent = std::min(100.0, download.percent + m_options.step);
        // Failure is tested first, so a failAt of 100 fails instead of succeeding. With step 10
        // and failAt 35, the download passes 30 and fails at 40.
        if (download.failAt && download.percent >= *download.failAt)
            download.status = DownloadStatus::Failed;
        else if (download.percent >= 100)
            download.status = DownloadStatus::Successful;
        moved << it.key();
    }
    for (const qint64 id : moved) {
        // A listener of an earlier report may have cancelled this download; its report is then
        // dropped.
        const auto found = m_downloads.constFind(id);
        if (found != m_downloads.cend())
            report(id, *found);
    }
}

void SimulatedUpgradeService::report(qint64 id, const Download& download) {
    DownloadProgress progress{.id = id, .status = int(download.status)};
    // A failed download leaves percent unset.
    if (download.status != DownloadStatus::Failed)
        progress.percent = download.percent;
    emit progressed(progress);
}
