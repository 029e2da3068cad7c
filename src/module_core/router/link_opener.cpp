/*
 * Sends a link to the in-app navigator or the system browser by its scheme, and logs a link it
 * refuses.
 */
#include "link_opener.h"

#include "framework/logger.h"
#include "module_core/router/navigator.h"

#include <QDesktopServices>
#include <QJSEngine>

LinkOpener* LinkOpener::instance() {
    static LinkOpener* opener = new LinkOpener(); // lives for the whole run
    return opener;
}

LinkOpener* LinkOpener::create(QQmlEngine*, QJSEngine*) {
    QJSEngine::setObjectOwnership(instance(), QJSEngine::CppOwnership);
    return instance();
}

bool LinkOpener::open(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("mirelo"))
        return Navigator::instance()->push(url.path());
    // The scheme is tested first, so that a "file" link, for one, does not reach the desktop
    // services.
    if ((scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
        QDesktopServices::openUrl(url))
        return true;
    L::w(QStringLiteral("无法打开链接: ") + url.toString());
    return false;
}
