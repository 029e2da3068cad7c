#pragma once

#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

// Lays out now what would otherwise wait for the next frame to be prepared. A size or place
// that changes while a frame is prepared makes the window draw one more frame after it, with
// nothing new in it; laid out between frames, the change goes into the next one only.
class LayoutSettler : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // The positioners (Column, Row, Flow, Grid) among the shown items under `item`, innermost
    // first, as each one's size moves the one around it.
    Q_INVOKABLE static void settle(QQuickItem* item);
};
