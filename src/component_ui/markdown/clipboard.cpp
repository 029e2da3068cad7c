/*
 * Builds one clipboard entry from text and PNG bytes and confirms the copy with a toast.
 */
#include "clipboard.h"

#include "framework/toasts.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

void copyToClipboard(const QString& text, const QByteArray& image) {
    auto* entry = new QMimeData; // owned by the clipboard
    // Only a null string leaves the text out; an empty but non-null one is still set as text.
    if (!text.isNull())
        entry->setText(text);
    if (!image.isEmpty())
        entry->setData(QStringLiteral("image/png"), image);
    QGuiApplication::clipboard()->setMimeData(entry);
    Toasts::instance()->show(QStringLiteral("已复制"));
}
