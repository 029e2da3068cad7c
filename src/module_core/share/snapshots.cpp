/*
 * Carries out the picture actions that QML asks for. Capturing and sharing are spawned as
 * coroutines, so their outcome isn't known when the call returns: a capture reports through its
 * callback, and sharing runs under runQuietAction. Saving does all its work within the call and
 * ends with a toast or the error handler. Pages keep their list order throughout, and their names
 * count from 1.
 */
#include "snapshots.h"

#include "atomic_file.h"
#include "component_ui/markdown/clipboard.h"
#include "component_vendor/sharing/sharing.h"
#include "framework/actions.h"
#include "framework/toasts.h"
#include "item_capture.h"
#include "snapshot_pages.h"

#include <QDir>
#include <QFileInfo>
#include <QJSEngine>
#include <QPointer>
#include <QQuickItem>

namespace {

// Parameters are taken by value because the coroutine still needs them after capture has returned.
// The two QPointers turn null if the engine or the item is destroyed during the wait.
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

QString pageName(qsizetype index) {
    return QStringLiteral("mirelo-chat-%1.png").arg(index + 1);
}

// The list is copied into the coroutine, since the caller's reference may not outlive the first
// suspension.
QCoro::Task<> sharePagesQuietly(QVariantList pages) {
    QList<SharedFile> files;
    for (qsizetype i = 0; i < pages.size(); ++i)
        files.append({.path = {},
                      .bytes = pages[i].toByteArray(),
                      .name = pageName(i),
                      .mimeType = QStringLiteral("image/png")});
    co_await runQuietAction(Sharing::instance().shareFiles(std::move(files)));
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

QVariantList Snapshots::pageBands(double total, const QList<double>& messageBounds,
                                  const QList<double>& lineBounds, double limit) const {
    // Each band becomes a map so that QML can read it by key. With no boundaries, a total of 2500
    // and a limit of 1000 give tops 0, 1000 and 2000 with heights 1000, 1000 and 500.
    QVariantList bands;
    for (const PageBand& band : splitIntoPages(total, messageBounds, lineBounds, limit))
        bands.append(QVariantMap{{QStringLiteral("top"), band.top},
                                 {QStringLiteral("height"), band.height}});
    return bands;
}

void Snapshots::sharePages(const QVariantList& pages) const {
    spawn(sharePagesQuietly(pages));
}

void Snapshots::savePages(const QVariantList& pages, const QUrl& chosenFile) const {
    const QFileInfo chosen(chosenFile.toLocalFile());
    const QDir directory = chosen.absoluteDir();
    // Only the last suffix is dropped, so "trip.day1.png" gives the stem "trip.day1". A name such
    // as ".png" has nothing before its dot and takes the default stem.
    const QString stem = chosen.completeBaseName().isEmpty() ? QStringLiteral("mirelo-chat")
                                                             : chosen.completeBaseName();
    try {
        // The first failure ends the loop: if the third page fails, the first two stay on disk and
        // no success toast appears.
        for (qsizetype i = 0; i < pages.size(); ++i)
            writeFileAtomically(
                directory.filePath(QStringLiteral("%1-%2.png").arg(stem).arg(i + 1)),
                pages[i].toByteArray());
    } catch (...) {
        handleError(std::current_exception());
        return;
    }
    Toasts::instance()->show(QStringLiteral("已保存 %1 张图片到 %2")
                                 .arg(pages.size())
                                 .arg(QDir::toNativeSeparators(directory.path())));
}
