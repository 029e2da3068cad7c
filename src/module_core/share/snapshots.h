#pragma once

#include <QJSValue>
#include <QObject>
#include <QUrl>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class QQuickItem;
class QQmlEngine;
class QJSEngine;

// Pictures of the interface for sharing, as seen from QML: capture an item as PNG bytes, cut a
// tall picture into pages, put such a picture on the clipboard, offer pictures to the system
// share sheet, or save them as files.
class Snapshots : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    // The tallest page, in pixels as rendered: within every renderer's texture limit and what
    // phone share sheets take.
    static constexpr int maxPagePixels = 4096;

    static Snapshots* create(QQmlEngine*, QJSEngine*) { return new Snapshots; }

    // The bands [{top, height}] a picture `total` high is shown in, each at most `limit` high;
    // see splitIntoPages.
    Q_INVOKABLE QVariantList pageBands(double total, const QList<double>& messageBounds,
                                       const QList<double>& lineBounds, double limit) const;
    Q_INVOKABLE int maxPageHeight() const { return maxPagePixels; }

    // Calls `done` with the PNG bytes of `item` (an ArrayBuffer), or with null when nothing
    // could be captured.
    Q_INVOKABLE void capture(QQuickItem* item, const QJSValue& done);
    // Copies the picture and tells the user ("已复制").
    Q_INVOKABLE void copyImage(const QByteArray& png) const;
    // Offers the picture as an in-memory file; a failure goes to the common error handler.
    Q_INVOKABLE void shareImage(const QByteArray& png) const;
    // Offers the pages (PNG bytes) together, named "mirelo-chat-1.png", ... in their order.
    Q_INVOKABLE void sharePages(const QVariantList& pages) const;
    // Saves the pages beside the file the user chose, numbered after its name ("chat.png" gives
    // "chat-1.png", ...), each written whole or not at all, and tells the user how it went.
    Q_INVOKABLE void savePages(const QVariantList& pages, const QUrl& chosenFile) const;
};
