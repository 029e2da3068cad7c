#pragma once

#include <QObject>
#include <QString>
#include <QUrl>
#include <optional>

// Status codes of a package download, as the platform's download service reports them.
enum class DownloadStatus { Paused = 0, Running = 2, Successful = 3, Failed = 4 };

// One progress event of a download.
struct DownloadProgress {
    qint64 id = 0;
    int status = 0; // a DownloadStatus code
    std::optional<double> percent{};
};

// The platform's side of upgrading the program: opening an app-store entry, and on phones that
// install packages themselves, downloading one with progress events and installing it. One
// process-wide instance; a phone build installs its own, this machine's default can only open
// store entries that are web pages.
class UpgradeService : public QObject {
    Q_OBJECT

public:
    static UpgradeService& instance();
    // Replaces the process-wide instance (a phone's service, test doubles); nullptr returns to
    // the default one. The caller keeps ownership.
    static void use(UpgradeService* service);

    // Opens the app store at `entry`. Returns whether it could.
    virtual bool openStore(const QString& entry) = 0;
    // Starts downloading `url` under `fileName`; the download's identifier, none when the
    // platform can't download packages.
    virtual std::optional<qint64> download(const QUrl& url, const QString& fileName) = 0;
    virtual void pause(qint64 id) = 0;
    virtual void resume(qint64 id) = 0;
    virtual void cancel(qint64 id) = 0;
    // Hands the downloaded package to the system's installer. Returns whether it could.
    virtual bool installPackage(qint64 id) = 0;

signals:
    void progressed(const DownloadProgress& progress);
};
