#include "item_capture.h"

#include "block_culler.h"

#include <QBuffer>
#include <QCoro/QCoroSignal>
#include <QCoro/QCoroTimer>
#include <QPointer>
#include <QQuickItem>
#include <QQuickItemGrabResult>
#include <QQuickWindow>
#include <QtMath>
#include <chrono>

QCoro::Task<QByteArray> captureAsPng(QQuickItem* item) {
    const QPointer<QQuickItem> target(item);
    co_await QCoro::sleepFor(std::chrono::milliseconds(32));
    if (!target || !target->window() || target->width() < 1 || target->height() < 1)
        co_return QByteArray();
    const qreal ratio = target->window()->effectiveDevicePixelRatio();
    const QSize size(qCeil(target->width() * ratio), qCeil(target->height() * ratio));
    // A picture may take in more than the window shows: every block below it is drawn.
    const BlockCuller::ShowingAll showingAll(target);
    const QSharedPointer<QQuickItemGrabResult> grab = target->grabToImage(size);
    if (!grab)
        co_return QByteArray();
    // A window hidden before its next frame never renders the grab.
    const auto rendered =
        co_await qCoro(grab.data(), &QQuickItemGrabResult::ready, std::chrono::seconds(5));
    if (!rendered)
        co_return QByteArray();
    const QImage image = grab->image();
    if (image.isNull())
        co_return QByteArray();
    QByteArray png;
    QBuffer out(&png);
    out.open(QIODevice::WriteOnly);
    if (!image.save(&out, "PNG"))
        co_return QByteArray();
    co_return png;
}
