#pragma once

#include <QByteArray>
#include <QObject>
#include <QQmlEngine>
#include <QStringList>
#include <QVariantList>

// The state of the snapshot share step: the captured picture it frames, set once when the route
// opens (a conversation may come as its chat instead), the pages the framed picture was cut
// into, and the address the card's QR code leads to.
class ShareSnapshotBLoC : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QByteArray payload READ payload WRITE setPayload NOTIFY payloadChanged)
    Q_PROPERTY(QString payloadUrl READ payloadUrl NOTIFY payloadChanged)
    Q_PROPERTY(QString landingUrl READ landingUrl CONSTANT)
    // The framed pages as PNG bytes, in order, and as image sources.
    Q_PROPERTY(QVariantList pages READ pages NOTIFY pagesChanged)
    Q_PROPERTY(QStringList pageUrls READ pageUrls NOTIFY pagesChanged)

public:
    static constexpr const char* label = "分享聊天 BLoC";

    using QObject::QObject;

    QByteArray payload() const { return m_payload; }
    // Only the first non-empty payload is taken; the capture doesn't change while the step is
    // open.
    void setPayload(const QByteArray& payload);
    // The payload as an image source.
    QString payloadUrl() const;
    QString landingUrl() const;

    QVariantList pages() const;
    QStringList pageUrls() const;
    Q_INVOKABLE void addPage(const QByteArray& png);
    Q_INVOKABLE void clearPages();

signals:
    void payloadChanged();
    void pagesChanged();

private:
    QByteArray m_payload;
    bool m_payloadSet = false;
    QList<QByteArray> m_pages;
};
