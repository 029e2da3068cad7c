#pragma once

#include <QQuickItem>
#include <QQuickWindow>

// The object name of the frame form the root view shows ("MireloDesktopApp", "MireloMobileApp"),
// or "" while none is built.
inline QString formShown(QQuickWindow* window) {
    auto* loader = window->findChild<QQuickItem*>(QStringLiteral("frameLoader"));
    auto* item = loader ? loader->property("item").value<QObject*>() : nullptr;
    return item ? item->objectName() : QString();
}
