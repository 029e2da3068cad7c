#pragma once

#include <QByteArray>
#include <QCoro/QCoroTask>

class QQuickItem;

// An item as it is drawn now, as PNG bytes at its window's pixel ratio. Waits 32 ms first so
// the last frame settles. Empty when nothing could be captured (no window, no size, the item
// went away, or the renderer gave no image).
QCoro::Task<QByteArray> captureAsPng(QQuickItem* item);
