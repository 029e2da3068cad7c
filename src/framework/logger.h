#pragma once

#include <QLoggingCategory>
#include <QString>

Q_DECLARE_LOGGING_CATEGORY(lcMirelo)

// The process-wide logger. Messages are fixed texts with values appended; each call may name
// the logging category of its area (one per area, one for HTTP), the program's own by default.
class L {
public:
    static void d(const QString& message, const QLoggingCategory& category = lcMirelo());
    static void i(const QString& message, const QLoggingCategory& category = lcMirelo());
    static void w(const QString& message, const QLoggingCategory& category = lcMirelo());
    static void e(const QString& message, const QLoggingCategory& category = lcMirelo());

    // Console format with time and level; installs the handlers that log uncaught errors
    // (std::terminate, exceptions escaping the event loop). Safe to call twice.
    static void init();
};
