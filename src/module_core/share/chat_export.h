#pragma once

#include "component_data/model/chat/message_result_do.h"
#include "component_data/model/chat/session_do.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

// A chat as it leaves the program: the session and its messages, oldest first.
struct ExportedChat {
    SessionDO session;
    QList<MessageResultDO> messages;
};

enum class ExportFormat { markdown, json };

// "md" or "json"; nothing for any other name.
std::optional<ExportFormat> exportFormatNamed(QStringView name);
// The file name suffix of the format, without the dot.
QString exportSuffix(ExportFormat format);

// Markdown for reading: the title and times, each question quoted under a heading with what it
// carried, each answer exactly as it was written. JSON for programs: the session and messages in
// their stored record forms, read back whole by readExportedJson.
QByteArray exportChat(const ExportedChat& chat, ExportFormat format);

// Reads the JSON form back. Throws a TextFailure for anything that is not one.
ExportedChat readExportedJson(const QByteArray& json);
