#pragma once

#include "framework/failure.h"

#include <exception>

class QNetworkReply;

// The failure a finished reply stands for, or none when it succeeded with a 2xx status.
// `cancelledByCaller` tells our own abort from a time-out; `received` whether any byte came.
std::exception_ptr replyFailure(QNetworkReply* reply, bool cancelledByCaller, bool received);
