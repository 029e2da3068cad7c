#pragma once

#include "framework/error_handler.h"
#include "framework/loading_overlay.h"

#include <QCoro/QCoroTask>
#include <functional>

// Runs a task that nobody awaits; a failure escaping it is logged as an uncaught error.
void spawn(QCoro::Task<> task);

// Logs an uncaught error at error level with its stack, and hands it to the error sink.
void logUncaught(const std::exception_ptr& error);

// Where uncaught errors go besides the log (the crash reporter, while it runs); empty: nowhere.
void setUncaughtErrorSink(std::function<void(const std::exception_ptr&)> sink);

// A user's action: runs under the loading overlay; a failure goes to the common error handler.
// Returns whether the action succeeded. The overlay hides on every exit path.
QCoro::Task<bool> runAction(QCoro::Task<> action,
                            QString overlayText = LoadingOverlay::defaultText);

// The same without the overlay (actions that show their own progress).
QCoro::Task<bool> runQuietAction(QCoro::Task<> action);
