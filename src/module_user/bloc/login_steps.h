#pragma once

#include "component_data/model/endpoint/token_do.h"

#include <QCoro/QCoroTask>

// What every login does with the service's token: keep it, then refresh the profile (whose
// failure does not fail the login). Gives whether the account was already known.
QCoro::Task<bool> completeLogin(TokenDO token);
