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

    // Returns whether the link was opened. A web link the system can't open (no browser) is
    // put on the clipboard and the user told so; a refused link is only told.
    Q_INVOKABLE bool open(const QUrl& url);

    // How the system opens a web link; tests replace it (nullptr: the system's own).
    using SystemOpener = bool (*)(const QUrl&);
    static void setSystemOpener(SystemOpener opener);

private:
    LinkOpener() = default;
};
