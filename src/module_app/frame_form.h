#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

// Which form of the application frame a space of a given size shows: the desktop form when it
// is at least as wide as high (or has no size yet), the mobile form otherwise.
class FrameForm : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    Q_INVOKABLE static bool isDesktop(double width, double height);
};
