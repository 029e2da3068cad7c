/*
 * Event delivery with a catch-all around it: whatever escapes a handler goes to logUncaught, and
 * the event is reported as not handled.
 */
#include "guarded_application.h"

#include "actions.h"

GuardedApplication::GuardedApplication(int& argc, char** argv)
    : QGuiApplication(argc, argv) {}

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QGuiApplication::notify(receiver, event);
    } catch (...) {
        logUncaught(std::current_exception());
        return false;
    }
}
