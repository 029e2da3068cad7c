#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

// Whether an in-app web page can be shown. The web engine refuses to run with its sandbox as
// the system administrator and ends the whole process instead of failing the page, so web views
// show their browser link then (unless the person running us turned the sandbox off).
class WebEngine : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool usable READ usable CONSTANT)

public:
    explicit WebEngine(QObject* parent = nullptr)
        : QObject(parent) {}

    static bool usable();
};
