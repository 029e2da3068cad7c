#pragma once

#include "framework/json_variant.h"

#include <QByteArray>
#include <QString>
#include <QUrlQuery>
#include <optional>
#include <variant>
#include <vector>

class QHttpMultiPart;

// A file to upload: read from `path`, or these bytes when the picker already holds them.
struct FilePart {
    QString path;
    std::optional<QByteArray> bytes;
};

// One field of a multipart form: a file, or a plain value sent as its text.
struct FormField {
    QString name;
    std::variant<FilePart, Json> value;
};
using FormFields = std::vector<FormField>;

// A copy of the parameters with texts trimmed and null entries dropped.
Json prepareParameters(const Json& parameters);

// Query parameters in their text form.
QUrlQuery toQuery(const Json& parameters);

// The multipart form, untrimmed and with nulls kept. Throws FormatFailure for an unreadable file.
QHttpMultiPart* buildMultipart(const FormFields& fields);
