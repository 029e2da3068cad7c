#pragma once

#include <QCoro/QCoroTask>

// Starts the speech services: speech output everywhere (speech input joins on phones). Runs
// again each time the agreement is accepted, so every start must tolerate a second call.
QCoro::Task<> startVendorServices();

// The start-up step that starts them, logged; also run by the agreement subscription.
QCoro::Task<> initComponentVendor();

// Releases the speech input service (the frame is going away).
void disposeSpeechInput();
