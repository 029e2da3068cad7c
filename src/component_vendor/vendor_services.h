#pragma once

#include <QCoro/QCoroTask>

// Starts the speech services: speech output everywhere (speech input joins on phones). Runs
// again each time the agreement is accepted, so every start must tolerate a second call.
QCoro::Task<> startVendorServices();
