/*
 * Connects program and native side through a process-wide table keyed by channel name, so
 * MethodChannel objects with the same name share one handler and one native end. Calls to the
 * native side go straight to its handle and return its answer; calls back go through the event
 * loop to the handler. Either end may be set first, as both create the entry when it is missing.
 */
#include "method_channel.h"

#include "framework/failure.h"

#include <QCoreApplication>
#include <QHash>

namespace {

struct Channel {
    MethodChannelNative* native = nullptr;
    MethodChannel::CallHandler handler;
};

QHash<QString, Channel>& channels() {
    static QHash<QString, Channel> all;
    return all;
}

// Native calls arrive like platform messages: queued on the event loop, never inside the call
// that caused them.
void deliverLater(const QString& name, const QString& method, const QVariantMap& arguments) {
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [name, method, arguments] {
            // Looked up when the call is delivered, not when it was queued, so a handler set in
            // between gets it, and without one the call is dropped.
            const auto found = channels().constFind(name);
            if (found != channels().constEnd() && found->handler)
                found->handler(method, arguments);
        },
        Qt::QueuedConnection);
}

} // namespace

MethodChannel::MethodChannel(QString name)
    : m_name(std::move(name)) {}

QCoro::Task<QVariant> MethodChannel::invokeMethod(QString method, QVariantMap arguments) const {
    MethodChannelNative* native = channels().value(m_name).native;
    if (!native)
        throw PlatformFailure(QStringLiteral("MissingPluginException"),
                              QStringLiteral("没有找到通道的原生实现: ") + m_name + u' ' + method);
    auto answer = native->handle(std::move(method), std::move(arguments));
    co_return co_await std::move(answer);
}

void MethodChannel::setMethodCallHandler(CallHandler handler) const {
    channels()[m_name].handler = std::move(handler);
}

void MethodChannel::installNative(const QString& name, MethodChannelNative* native) {
    Channel& channel = channels()[name];
    // The replaced native side is told to stop calling, so it must still be alive here: an owner
    // should install nullptr before deleting it.
    if (channel.native)
        channel.native->setProgram({});
    channel.native = native;
    if (native)
        native->setProgram([name](const QString& method, const QVariantMap& arguments) {
            deliverLater(name, method, arguments);
        });
}
