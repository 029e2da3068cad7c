#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// Hands QR code pictures to QML as PNG data addresses, so an Image can show them.
class QrCodes : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit QrCodes(QObject* parent = nullptr);

    // "data:image/png;base64,…" of the code, or an empty address when it can't be encoded.
    Q_INVOKABLE QString dataUrl(const QString& data, int size, const QColor& color) const;
};
