/*
 * Sorts a link by its scheme: a route push, the system browser or a refusal. Web links the browser
 * call fails on share the refusal's log line but also go to the clipboard.
 */
#include "link_opener.h"

#include "framework/logger.h"
#include "framework/toasts.h"
#include "module_core/router/navigator.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QJSEngine>

LinkOpener* LinkOpener::instance() {
    static LinkOpener* opener = new LinkOpener(); // lives for the whole run
    return opener;
}

LinkOpener* LinkOpener::create(QQmlEngine*, QJSEngine*) {
    // Without this the QML engine would own the singleton and delete it on its way out, leaving
    // the static pointer in instance() dangling.
    QJSEngine::setObjectOwnership(instance(), QJSEngine::CppOwnership);
    return instance();
}

namespace {

bool systemOpen(const QUrl& url) {
    return QDesktopServices::openUrl(url);
}

LinkOpener::SystemOpener g_systemOpener = systemOpen;

} // namespace

void LinkOpener::setSystemOpener(SystemOpener opener) {
    g_systemOpener = opener ? opener : systemOpen;
}

bool LinkOpener::open(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    // The push result is returned as it is: false when no frame is attached, with no log line or
    // toast from here.
    if (scheme == QLatin1String("mirelo"))
        return Navigator::instance()->push(url.path());
    const bool web = scheme == QLatin1String("http") || scheme == QLatin1String("https");
    if (web && g_systemOpener(url))
        return true;
    L::w(QStringLiteral("无法打开链接: ") + url.toString());
    if (url.isEmpty())
        return false; // nothing was asked for: nothing to tell
    if (web) {
        // Pasted into a browser elsewhere, the link still works.
        QGuiApplication::clipboard()->setText(url.toString());
        Toasts::instance()->show(QStringLiteral("没有可以打开链接的浏览器, 链接已复制"), true);
    } else {
        Toasts::instance()->show(QStringLiteral("无法打开这个链接"), true);
    }
    return false;
}
