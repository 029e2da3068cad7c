/*
 * Shapes request parameters for the wire: cleaned JSON, a URL query or a multipart form. The
 * requester runs prepareParameters before toQuery or before dumping a JSON body, while form fields
 * go to buildMultipart as they are.
 */
#include "request_data.h"

#include "framework/failure.h"

#include <QDir>
#include <QFile>
#include <QHttpMultiPart>

namespace {

// Strings are taken directly because dump() would put quotes around them. The number 5 gives "5",
// true gives "true", and null gives an empty text.
QString valueText(const Json& value) {
    if (value.is_string())
        return QString::fromStdString(value.get_ref<const std::string&>());
    if (value.is_null())
        return QString();
    return QString::fromStdString(value.dump());
}

// Cuts at the native separator and then at "/", since a Windows path may mix both: "C:\a/b.png"
// gives "a/b.png", then "b.png".
QString fileNameOf(const QString& path) {
    return path.section(QDir::separator(), -1).section(u'/', -1);
}

} // namespace

Json prepareParameters(const Json& parameters) {
    if (!parameters.is_object())
        return parameters;
    Json prepared = Json::object();
    // Only the top level is cleaned; nested objects and lists are copied unchanged. A text of
    // spaces becomes empty but keeps its key.
    for (auto it = parameters.begin(); it != parameters.end(); ++it) {
        if (it.value().is_null())
            continue;
        if (it.value().is_string())
            prepared[it.key()] = QString::fromStdString(it.value().get_ref<const std::string&>())
                                     .trimmed()
                                     .toStdString();
        else
            prepared[it.key()] = it.value();
    }
    return prepared;
}

QUrlQuery toQuery(const Json& parameters) {
    QUrlQuery query;
    if (!parameters.is_object())
        return query;
    for (auto it = parameters.begin(); it != parameters.end(); ++it)
        query.addQueryItem(QString::fromStdString(it.key()), valueText(it.value()));
    return query;
}

// Ownership passes to the caller on return. Until then the unique_ptr frees the form if a file
// cannot be opened.
QHttpMultiPart* buildMultipart(const FormFields& fields) {
    auto multipart = std::make_unique<QHttpMultiPart>(QHttpMultiPart::FormDataType);
    for (const FormField& field : fields) {
        QHttpPart part;
        if (const auto* file = std::get_if<FilePart>(&field.value)) {
            QByteArray bytes;
            // Bytes that are present win even when empty; the path then only supplies the file
            // name.
            if (file->bytes) {
                bytes = *file->bytes;
            } else {
                QFile f(file->path);
                if (!f.open(QIODevice::ReadOnly))
                    throw FormatFailure(QStringLiteral("无法读取文件 ") + file->path);
                bytes = f.readAll();
            }
            part.setHeader(QNetworkRequest::ContentDispositionHeader,
                           QStringLiteral("form-data; name=\"%1\"; filename=\"%2\"")
                               .arg(field.name, fileNameOf(file->path)));
            part.setHeader(QNetworkRequest::ContentTypeHeader,
                           QStringLiteral("application/octet-stream"));
            part.setHeader(QNetworkRequest::ContentLengthHeader, bytes.size());
            part.setBody(bytes);
        } else {
            part.setHeader(QNetworkRequest::ContentDispositionHeader,
                           QStringLiteral("form-data; name=\"%1\"").arg(field.name));
            part.setBody(valueText(std::get<Json>(field.value)).toUtf8());
        }
        multipart->append(part);
    }
    return multipart.release();
}
