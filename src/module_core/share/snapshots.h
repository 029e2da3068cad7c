#pragma once

#include <QJSValue>
#include <QObject>
#include <QtQml/qqmlregistration.h>

class QQuickItem;
class QQmlEngine;
class QJSEngine;

// Pictures of the interface for sharing, as seen from QML: capture an item as PNG bytes, put
// such a picture on the clipboard, or offer it to the system share sheet.
class Snapshots : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static Snapshots* create(QQmlEngine*, QJSEngine*) { return new Snapshots; }

    // Calls `done` with the PNG bytes of `item` (an ArrayBuffer), or with null when nothing
    // could be captured.
    Q_INVOKABLE void capture(QQuickItem* item, const QJSValue& done);
    // Copies the picture and tells the user ("已复制").
    Q_INVOKABLE void copyImage(const QByteArray& png) const;
    // Offers the picture as an in-memory file; a failure goes to the common error handler.
    Q_INVOKABLE void shareImage(const QByteArray& png) const;
};
