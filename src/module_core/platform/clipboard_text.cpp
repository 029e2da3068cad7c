/*
 * Reads the clipboard through Qt, testing for a null entry before its text.
 */
#include "clipboard_text.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

QString clipboardText() {
    const QMimeData* entry = QGuiApplication::clipboard()->mimeData();
    return entry && entry->hasText() ? entry->text() : QString();
}
