#pragma once

#include <exception>

// What a failed answer or creation stream tells whom: the service's own failures go to the
// common error handler (the user reads the service's message); HTTP and other failures are only
// logged. Returns false for a cancelled request, which is nobody's failure.
bool reportStreamFailure(const std::exception_ptr& error);
