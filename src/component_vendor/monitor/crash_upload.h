#pragma once

#include "crash_address.h"

#include <QCoro/QCoroTask>

class QNetworkAccessManager;

// Posts one envelope to the crash-report service, signed with the address's public key.
// Returns the HTTP status, 0 when no answer came; `problem` gets the failure's text.
QCoro::Task<int> uploadEnvelope(QNetworkAccessManager& network, const CrashAddress& address,
                                QByteArray envelope, QString client, QString* problem = nullptr);
