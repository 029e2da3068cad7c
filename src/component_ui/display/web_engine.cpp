/*
 * Decides whether web views may be created, from the effective user id and two environment
 * variables.
 */
#include "web_engine.h"

#include <QtGlobal>
#if defined(Q_OS_UNIX)
#include <unistd.h>
#endif

bool WebEngine::usable() {
#if defined(Q_OS_UNIX)
    if (geteuid() != 0)
        return true;
    // The first variable counts by being set, whatever its value.
    return qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX") ||
           qEnvironmentVariable("QTWEBENGINE_CHROMIUM_FLAGS").contains(u"--no-sandbox");
#else
    return true;
#endif
}
