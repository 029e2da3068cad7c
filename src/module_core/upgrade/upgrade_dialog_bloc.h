#pragma once

#include "component_data/model/endpoint/app_upgrade_do.h"
#include "component_vendor/upgrade/upgrade_service.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <optional>

// The state of one upgrade dialog: the offered record, which view shows (the offer, or the
// package download on Android), the download's identifier, progress and last status. While it
// lives on Android it follows the download service's events for its own download; the
// download itself goes on in the platform's service after the dialog closes.
class UpgradeDialogBLoC : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // The offered record in its JSON form.
    Q_PROPERTY(QVariant upgrade READ upgradeVariant WRITE setUpgrade NOTIFY upgradeChanged)
    Q_PROPERTY(bool forced READ forced NOTIFY upgradeChanged)
    Q_PROPERTY(QString confirmTitle READ confirmTitle NOTIFY upgradeChanged)
    Q_PROPERTY(QString description READ description NOTIFY upgradeChanged)
    Q_PROPERTY(bool downloading READ downloading NOTIFY stateChanged)
    Q_PROPERTY(bool hasDownload READ hasDownload NOTIFY stateChanged)
    Q_PROPERTY(int status READ status NOTIFY stateChanged)
    // Apart from the state, so the buttons stay put while the progress moves.
    Q_PROPERTY(double progress READ progress NOTIFY progressChanged)
    Q_PROPERTY(QString downloadTitle READ downloadTitle NOTIFY progressChanged)

public:
    static constexpr const char* label = "版本升级 BLoC";
    // The download service's codes; NoStatus until the first event.
    enum Status { NoStatus = -1, Paused = 0, Running = 2, Successful = 3, Failed = 4 };
    Q_ENUM(Status)

    explicit UpgradeDialogBLoC(QObject* parent = nullptr);

    const AppUpgradeDO& upgrade() const { return m_upgrade; }
    void setUpgrade(const QVariant& upgrade);
    QVariant upgradeVariant() const;
    bool forced() const { return m_upgrade.force == 1; }
    QString confirmTitle() const;
    QString description() const;
    bool downloading() const { return m_downloading; }
    bool hasDownload() const { return m_downloadId.has_value(); }
    std::optional<qint64> downloadId() const { return m_downloadId; }
    double progress() const { return m_progress; }
    int status() const { return m_status; }
    QString downloadTitle() const;
    // The package's file name: package name, version twice, ".apk"; the version is kept to
    // characters that can't leave the download folder.
    QString packageFileName() const;

    // Remembers the version as ignored, then asks to close.
    Q_INVOKABLE void ignoreVersion();
    // Web page links open in the browser; a package link downloads on Android and opens the
    // store entry elsewhere.
    Q_INVOKABLE void startUpgrade();
    // Back to the offer, dropping the download.
    Q_INVOKABLE void cancelDownload();
    Q_INVOKABLE void pauseDownload();
    Q_INVOKABLE void resumeDownload();
    // Starts a new download of the same package after a failure.
    Q_INVOKABLE void restartDownload();
    Q_INVOKABLE void installPackage();

signals:
    void upgradeChanged();
    void stateChanged();
    void progressChanged();
    void closeRequested();

private:
    QCoro::Task<> rememberIgnored();
    void startDownload();
    void onProgress(const DownloadProgress& progress);
    void changed(bool downloading, std::optional<qint64> id, int status, double progress);

    AppUpgradeDO m_upgrade;
    bool m_downloading = false;
    std::optional<qint64> m_downloadId;
    double m_progress = 0;
    int m_status = NoStatus;
};
