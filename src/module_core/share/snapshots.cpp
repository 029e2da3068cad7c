#include "snapshots.h"

#include "component_ui/markdown/clipboard.h"
#include "component_vendor/sharing/sharing.h"
#include "framework/actions.h"
#include "item_capture.h"

#include <QJSEngine>
#include <QPointer>
#include <QQuickItem>

namespace {

QCoro::Task<> deliverCapture(QPointer<QJSEngine> engine, QPointer<QQuickItem> item, QJSValue done) {
    const QByteArray png = co_await captureAsPng(item);
    if (!engine || !done.isCallable())
        co_return; // the interface that asked went away
    done.call({png.isEmpty() ? QJSValue(QJSValue::NullValue) : engine->toScriptValue(png)});
}

// The file is named before the co_await: GCC 12 destroys a braced temporary in one twice.
QCoro::Task<> shareQuietly(QByteArray png) {
    SharedFile file{.path = {},
                    .bytes = std::move(png),
                    .name = QStringLiteral("mirelo-chat.png"),
                    .mimeType = QStringLiteral("image/png")};
    co_await runQuietAction(Sharing::instance().shareFile(std::move(file)));
}

} // namespace

void Snapshots::capture(QQuickItem* item, const QJSValue& done) {
    spawn(deliverCapture(qjsEngine(item), item, done));
}

void Snapshots::copyImage(const QByteArray& png) const {
    copyToClipboard({}, png);
}

void Snapshots::shareImage(const QByteArray& png) const {
    spawn(shareQuietly(png));
}
