#pragma once

#include "component_data/data_source/local/flags.h"
#include "component_vendor/sharing/share_files.h"
#include "component_vendor/sharing/sharing.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QObject>

// Lets the QML tests see what a share handed on: the files offered to the share sheet (which
// it replaces while installed) and the picture on the clipboard; and act as a phone.
class ShareProbe : public QObject, public Sharing {
    Q_OBJECT
    Q_PROPERTY(int sharedCount READ sharedCount NOTIFY shared)

public:
    ShareProbe() { Sharing::install(this); }
    ~ShareProbe() override { Sharing::install(nullptr); }

    // A file on disk is read while the sheet would have it, so tests can see it was there.
    QCoro::Task<> shareFile(SharedFile file) override {
        if (!file.path.isEmpty()) {
            QFile onDisk(file.path);
            if (onDisk.open(QIODevice::ReadOnly))
                file.bytes = onDisk.readAll();
        }
        m_shared << file;
        emit shared();
        co_return;
    }

    int sharedCount() const { return static_cast<int>(m_shared.size()); }
    // The size of the last shared picture, or of an image's bytes; empty when not a picture.
    Q_INVOKABLE QSize lastSharedSize() const {
        return m_shared.isEmpty() ? QSize() : QImage::fromData(m_shared.last().bytes).size();
    }
    // The last shared file's place on disk ("" for bytes in memory) and its content.
    Q_INVOKABLE QString lastSharedPath() const {
        return m_shared.isEmpty() ? QString() : m_shared.last().path;
    }
    Q_INVOKABLE QByteArray lastSharedBytes() const {
        return m_shared.isEmpty() ? QByteArray() : m_shared.last().bytes;
    }
    Q_INVOKABLE bool fileExists(const QString& path) const { return QFile::exists(path); }
    // The owner-only folder where shared files wait.
    Q_INVOKABLE QString shareFolder() const { return shareFilesDirectory() + u'/'; }
    Q_INVOKABLE QByteArray clipboardImage() const {
        const QMimeData* entry = QGuiApplication::clipboard()->mimeData();
        return entry ? entry->data(QStringLiteral("image/png")) : QByteArray();
    }
    Q_INVOKABLE QSize imageSize(const QByteArray& bytes) const {
        return QImage::fromData(bytes).size();
    }
    Q_INVOKABLE QSize clipboardImageSize() const {
        const QMimeData* entry = QGuiApplication::clipboard()->mimeData();
        if (!entry || !entry->hasFormat(QStringLiteral("image/png")))
            return {};
        return QImage::fromData(entry->data(QStringLiteral("image/png"))).size();
    }
    Q_INVOKABLE void actAsPhone(bool phone) {
        if (phone)
            Flags::overrideForTest(Flags::Platform::Android);
        else
            Flags::clearOverrideForTest();
    }
    Q_INVOKABLE void reset() {
        m_shared.clear();
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    }

signals:
    void shared();

private:
    QList<SharedFile> m_shared;
};
