#pragma once

#include <QObject>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

// The common link opener: web links go to the system browser, links in our own "mirelo"
// scheme open their path as a route. Any other scheme is refused (links come from answers and
// banners, so they are outside input).
class LinkOpener : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static LinkOpener* instance();
    static LinkOpener* create(QQmlEngine*, QJSEngine*);

    // Returns whether the link was opened.
    Q_INVOKABLE bool open(const QUrl& url);

private:
    LinkOpener() = default;
};
