#pragma once

#include "upgrade_service.h"

#include <QMap>
#include <QStringList>
#include <QTimer>

// Stands in for a phone's download service where there is none: each download moves forward a
// step at a time (on a timer, or when `advance` is called), so every status a real service
// reports can be seen; the first download can be made to fail part-way. Store entries and
// installed packages are only recorded.
class SimulatedUpgradeService : public UpgradeService {
    Q_OBJECT

public:
    struct Options {
        int tickMs = 0;                      // 0: downloads move only on `advance`
        double step = 10;                    // percent per step
        std::optional<double> failFirstAt{}; // the first download fails on reaching this percent
    };

    explicit SimulatedUpgradeService(Options options, QObject* parent = nullptr);

    bool openStore(const QString& entry) override;
    std::optional<qint64> download(const QUrl& url, const QString& fileName) override;
    void pause(qint64 id) override;
    void resume(qint64 id) override;
    void cancel(qint64 id) override;
    bool installPackage(qint64 id) override;

    // Moves every running download one step.
    void advance();

    const QStringList& storeEntries() const { return m_storeEntries; }
    const QStringList& installedFiles() const { return m_installedFiles; }
    // The file names of the downloads started, in order.
    const QStringList& startedFiles() const { return m_startedFiles; }
    // Downloads the service still knows (cancelled ones are forgotten).
    qsizetype downloadCount() const { return m_downloads.size(); }

private:
    struct Download {
        QString fileName;
        double percent = 0;
        DownloadStatus status = DownloadStatus::Running;
        std::optional<double> failAt{};
    };
    void changeStatus(qint64 id, DownloadStatus from, DownloadStatus to);
    void report(qint64 id, const Download& download);

    Options m_options;
    QTimer m_timer;
    QMap<qint64, Download> m_downloads;
    qint64 m_nextId = 1;
    QStringList m_storeEntries;
    QStringList m_installedFiles;
    QStringList m_startedFiles;
};
