#pragma once

#include "component_ui/media/permission_gate.h"
#include "component_vendor/sharing/photo_gallery.h"
#include "module_core/account/user_bloc.h"
#include "module_core/platform/foreground_notice.h"
#include "qr_reader.h"
#include "service_account.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QObject>

// What the QML tests of the share screens ask of the world around them: accounts on the
// development service, the user's profile, the clipboard, the foreground notice, and a QR reader.
class SharingHarness : public QObject, public PhotoGallery {
    Q_OBJECT
    Q_PROPERTY(int gallerySaves READ gallerySaves NOTIFY savedToGallery)

public:
    explicit SharingHarness(ServiceAccounts& accounts)
        : m_accounts(accounts) {
        PhotoGallery::install(this);
    }
    ~SharingHarness() override {
        PhotoGallery::install(nullptr);
        PermissionGate::resetPlatform();
    }

    QCoro::Task<> saveImage(QByteArray) override {
        ++m_gallerySaves;
        emit savedToGallery();
        co_return;
    }
    int gallerySaves() const { return m_gallerySaves; }
    // The phone's answer to the gallery permission from now on.
    Q_INVOKABLE void allowGallery(bool allowed) {
        PermissionGate::platform().request = [allowed](PermissionGate::Kind) {
            return allowed ? PermissionStatus::Granted : PermissionStatus::Denied;
        };
    }

    Q_INVOKABLE QString freshNumber() { return m_accounts.freshNumber(); }
    Q_INVOKABLE void logInAs(const QString& mobile) { m_accounts.logInAs(mobile); }
    Q_INVOKABLE void logOut() { awaitTask(UserBLoC::instance()->performLogout(false)); }
    Q_INVOKABLE QString inviteCodeOf(const QString& mobile) {
        return m_accounts.inviteCodeOf(mobile);
    }
    Q_INVOKABLE int invitedCount(const QString& mobile) { return m_accounts.invitedCount(mobile); }
    Q_INVOKABLE void inviteNewUser(const QString& inviter) { m_accounts.inviteNewUser(inviter); }

    // The profile the screens show, without asking the service: none, or one with the given
    // nickname and code (absent when empty).
    Q_INVOKABLE void showProfile(bool present, const QString& nickname, const QString& code) {
        if (!present) {
            UserBLoC::instance()->user().reset();
            return;
        }
        UserProfileDO profile;
        profile.id = 1;
        if (!nickname.isEmpty())
            profile.nickname = nickname;
        if (!code.isEmpty())
            profile.inviteCode = code;
        UserBLoC::instance()->user().add(profile);
    }

    Q_INVOKABLE void setClipboardText(const QString& text) {
        QGuiApplication::clipboard()->setText(text);
    }
    Q_INVOKABLE void comeToForeground() { emit ForegroundNotice::instance()->cameToForeground(); }

    // The texts of the QR codes in a PNG picture.
    Q_INVOKABLE QStringList readQrCodes(const QByteArray& png) const {
        return ::readQrCodes(QImage::fromData(png));
    }

signals:
    void savedToGallery();

private:
    ServiceAccounts& m_accounts;
    int m_gallerySaves = 0;
};
