/*
 * Thin wrappers send finished messages to Qt's categorised logging, and init sets the console
 * format and the terminate handler. That handler logs the exception in flight, or the bare stack,
 * before the process aborts.
 */
#include "logger.h"

#include "failure.h"

#include <QCoreApplication>
#include <exception>

Q_LOGGING_CATEGORY(lcMirelo, "mirelo")

void L::d(const QString& message, const QLoggingCategory& category) {
    // Without noquote, QDebug would put quotes around the string and escape its special
    // characters.
    qCDebug(category).noquote() << message;
}
void L::i(const QString& message, const QLoggingCategory& category) {
    qCInfo(category).noquote() << message;
}
void L::w(const QString& message, const QLoggingCategory& category) {
    qCWarning(category).noquote() << message;
}
void L::e(const QString& message, const QLoggingCategory& category) {
    qCCritical(category).noquote() << message;
}

namespace {

[[noreturn]] void logTerminate() {
    // Null when std::terminate was called with no exception being handled; the current stack is
    // then logged instead.
    const std::exception_ptr error = std::current_exception();
    // Both values go into one arg call, so a "%2" inside the error text is not taken for a
    // placeholder.
    L::e(QStringLiteral("未捕获的异常: %1, trace: %2")
             .arg(error ? failureText(error) : QStringLiteral("std::terminate"),
                  error ? failureTrace(error) : currentStack(1)));
    // A terminate handler must not return.
    std::abort();
}

} // namespace

void L::init() {
    // Logs go to the console only, one line each, with time, level and area.
    qSetMessagePattern(QStringLiteral(
        "%{time hh:mm:ss.zzz} %{if-debug}D%{endif}%{if-info}I%{endif}%{if-warning}W%{endif}"
        "%{if-critical}E%{endif}%{if-fatal}F%{endif} [%{category}] %{message}"));
    std::set_terminate(logTerminate);
}
