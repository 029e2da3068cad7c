#pragma once

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

// The share poster: the picture the user passes on. A phone saves it to the gallery and offers it
// to the share sheet; a desktop puts it on the clipboard.
class PosterBLoC : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its route")
    // The item whose picture is the poster (its background included).
    Q_PROPERTY(QQuickItem* posterKey READ posterKey WRITE setPosterKey NOTIFY posterKeyChanged)
    // The application's landing page, which the poster's QR code leads to.
    Q_PROPERTY(QString landingUrl READ landingUrl CONSTANT)
    // What the card tells the user a long press does here: saves on a phone, copies on a
    // desktop.
    Q_PROPERTY(QString longPressHint READ longPressHint CONSTANT)

public:
    static constexpr const char* label = "分享海报 BLoC";

    using QObject::QObject;

    QQuickItem* posterKey() const { return m_poster; }
    void setPosterKey(QQuickItem* item);
    static QString landingUrl();
    static QString longPressHint();

    // Captures the poster at the display's pixel ratio and hands it on. On a phone the gallery
    // save runs on its own (a refused permission only shows its toast) while the picture, written
    // to a file of its own, goes to the share sheet; the file waits for the receiving app in the
    // owner-only share folder until the next start.
    QCoro::Task<> performShare();

    // Under the loading overlay; failures to the error handler.
    Q_INVOKABLE void share();

signals:
    void posterKeyChanged();

private:
    QPointer<QQuickItem> m_poster;
};
