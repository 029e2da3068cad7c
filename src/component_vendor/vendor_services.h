#pragma once

#include <QCoro/QCoroTask>

// Whether the start step prepares speech input as well: only phones dictate. Set at start-up,
// before the first start step.
void prepareSpeechInputOnStart(bool phone);

// Starts the speech services: speech output everywhere (speech input joins on phones). Runs
// again each time the agreement is accepted, so every start must tolerate a second call.
QCoro::Task<> startVendorServices();

// The start-up step that starts them, logged; also run by the agreement subscription.
QCoro::Task<> initComponentVendor();

// Releases the speech input service (the application is closing).
void disposeSpeechInput();
