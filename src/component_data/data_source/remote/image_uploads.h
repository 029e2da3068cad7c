#pragma once

#include "component_data/data_source/remote/request_data.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QStringList>

// Uploads every picture at the same time and gives their addresses in the order given. Every
// upload is waited for; then the first failure, if any, fails the whole (an upload answered
// without an address is a failure too), so a caller never goes on with part of the pictures.
QCoro::Task<QStringList> uploadImages(QList<FilePart> pictures);
