#pragma once

#include <QByteArray>
#include <QObject>
#include <QQmlEngine>

// The state of the snapshot share step: the captured conversation it frames, set once when the
// route opens, and the address the card's QR code leads to.
class ShareSnapshotBLoC : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QByteArray payload READ payload WRITE setPayload NOTIFY payloadChanged)
    Q_PROPERTY(QString payloadUrl READ payloadUrl NOTIFY payloadChanged)
    Q_PROPERTY(QString landingUrl READ landingUrl CONSTANT)

public:
    static constexpr const char* label = "分享聊天 BLoC";

    using QObject::QObject;

    QByteArray payload() const { return m_payload; }
    // Only the first payload is taken; the capture doesn't change while the step is open.
    void setPayload(const QByteArray& payload);
    // The payload as an image source.
    QString payloadUrl() const;
    QString landingUrl() const;

signals:
    void payloadChanged();

private:
    QByteArray m_payload;
    bool m_payloadSet = false;
};
