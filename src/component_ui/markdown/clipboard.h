#pragma once

#include <QByteArray>
#include <QString>

// Puts one clipboard entry holding the text as plain text and the image as PNG (either may be
// absent), replacing what the clipboard held, then shows "已复制".
void copyToClipboard(const QString& text = {}, const QByteArray& image = {});
