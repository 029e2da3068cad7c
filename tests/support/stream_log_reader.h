#pragma once

#include <nlohmann/json.hpp>

#include <QList>
#include <QString>
#include <QStringList>

// Reads back the streamed lines the requester logged ("获取到流数据: " + a whole line, or
// "获取到流数据 (较上一行): " + what a line changes against the one before), each whole again.
// Log lines without either mark are passed over.
QList<nlohmann::ordered_json> streamedLinesFromLog(const QStringList& logLines);
