#pragma once

#include <QString>
#include <exception>

struct ToastText {
    QString text;
    bool red = true; // red background for every failure but the service's own
};

// The toast a failure shows, in the interface language.
ToastText toastTextFor(const std::exception_ptr& error, bool english);

// The message of the error placeholder for a failed value.
QString errorPlaceholderMessage(const std::exception_ptr& error);

// The common error handler: logs "handleError: <error>, trace: <stack>" and shows the toast.
void handleError(const std::exception_ptr& error);
