/*
 * Takes a picture out of a multipart form, keeps it as a file under a random name and reads it
 * back by that name. Input errors throw ServiceError before a file is opened, while a failed write
 * throws runtime_error.
 */
#include "media/upload_store.h"

#include "accounts/secrets.h"
#include "core/envelope.h"
#include "media/image_kind.h"

#include <httplib.h>

#include <QDir>
#include <QFile>
#include <QSaveFile>

#include <regex>

namespace devserver {

UploadStore::UploadStore(std::string directory)
    : m_directory(std::move(directory)) {
    QDir().mkpath(QString::fromStdString(m_directory));
}

std::string UploadStore::storeImageField(const httplib::Request& request) {
    if (!request.is_multipart_form_data())
        throw ServiceError(ErrorCode::BadRequest, "请以 multipart/form-data 表单上传图片");
    if (!request.has_file("image"))
        throw ServiceError(ErrorCode::BadRequest, "缺少参数: image");
    const httplib::MultipartFormData part = request.get_file_value("image");
    if (part.content.empty())
        throw ServiceError(ErrorCode::BadRequest, "图片内容为空");
    // The limit is inclusive: exactly 10485760 bytes are accepted.
    if (part.content.size() > maxBytes)
        throw ServiceError(ErrorCode::TooLarge, "图片不能超过 10 MB");
    // The format is read from the bytes, not from the file name or type the client sent, and it
    // sets the stored extension.
    const std::optional<ImageKind> kind = sniffImage(part.content);
    if (!kind)
        throw ServiceError(ErrorCode::BadRequest, "仅支持 PNG、JPEG、GIF、WebP 或 BMP 图片");

    // find() accepts only 32 lowercase hexadecimal digits and a listed extension, so a format
    // added to sniffImage must be added to its pattern too.
    const std::string name = randomHex(16) + "." + kind->extension;
    QSaveFile file(
        QDir(QString::fromStdString(m_directory)).filePath(QString::fromStdString(name)));
    // The final name appears only on commit, so find() cannot read a half-written picture.
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(part.content.data(), qint64(part.content.size())) !=
            qint64(part.content.size()) ||
        !file.commit())
        throw std::runtime_error("cannot store upload " + name);
    return name;
}

std::optional<StoredFile> UploadStore::find(const std::string& name) const {
    // Only names this store hands out, so no path can leave the directory.
    static const std::regex pattern("[0-9a-f]{32}\\.(png|jpg|gif|webp|bmp)");
    if (!std::regex_match(name, pattern))
        return std::nullopt;
    QFile file(QDir(QString::fromStdString(m_directory)).filePath(QString::fromStdString(name)));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    StoredFile stored;
    stored.bytes = file.readAll().toStdString();
    // The type is not stored but worked out again from the bytes, with a generic binary type when
    // nothing matches.
    const std::optional<ImageKind> kind = sniffImage(stored.bytes);
    stored.contentType = kind ? kind->contentType : "application/octet-stream";
    return stored;
}

} // namespace devserver
