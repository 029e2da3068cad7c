/*
 * Stores an attachment as JSON and turns it into the text that precedes a question. Only the
 * file's path is stored; its content is read when buildPrompt() runs, so a file changed or deleted
 * in between affects the result. The work goes from buildPrompt() through a coroutine to
 * promptOf(), which reads the file with readUtf8File(). Each reading problem ends in a TextFailure
 * with a sentence for the user.
 */
#include "prompt_attachment_do.h"

#include "../json/record_reader.h"
#include "../json/record_writer.h"
#include "framework/failure.h"

#include <QFile>
#include <QStringDecoder>

using record_json::value;

namespace {

QString readUtf8File(const QFileInfo& info) {
    QFile file(info.filePath());
    // Checked before reading so that a huge file is never loaded.
    if (file.size() > PromptAttachmentDO::maxFileBytes)
        throw TextFailure(QStringLiteral("请传入小于10 MB的文件"));
    if (!file.open(QIODevice::ReadOnly))
        throw TextFailure(
            QStringLiteral("无法读取文件 %1: %2").arg(info.fileName(), file.errorString()));
    // Asks for one byte over the limit so that growth can be noticed without loading it all:
    // exactly 10,485,760 bytes pass, while 10,485,761 fail the check below.
    const QByteArray bytes = file.read(PromptAttachmentDO::maxFileBytes + 1);
    if (file.error() != QFileDevice::NoError)
        throw TextFailure(
            QStringLiteral("无法读取文件 %1: %2").arg(info.fileName(), file.errorString()));
    // The file may have grown since the size check.
    if (bytes.size() > PromptAttachmentDO::maxFileBytes)
        throw TextFailure(QStringLiteral("请传入小于10 MB的文件"));

    // Sending replacement characters in place of binary data would only confuse the answer.
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    // decode() does its work on conversion to QString, so hasError() tells something only after
    // this line. Being stateless, the decoder also counts a character cut off at the end of the
    // file as an error.
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        throw TextFailure(
            QStringLiteral("文件 %1 不是 UTF-8 编码的文本, 无法发送").arg(info.fileName()));
    return text;
}

// Code comes first, then the file, each with its own newline at the end. With neither, the result
// is empty.
QString promptOf(const std::optional<CodeBlock>& code, const std::optional<QFileInfo>& file) {
    QString prompt;
    if (code) {
        // Without a language only the heading is left out; the code itself is still added.
        if (code->language)
            prompt += QStringLiteral("这是一段") + codeLanguageText(*code->language) +
                      QStringLiteral("语言的代码\n") + u'\n';
        prompt += code->code + u'\n';
    }
    if (file) {
        // Read before the heading is added; a failure leaves promptOf() at once, so no partial
        // prompt is returned.
        const QString content = readUtf8File(*file);
        prompt += QStringLiteral("这是一份文件, 请以它为上下文进行回答\n") + u'\n';
        prompt += content + u'\n';
    }
    return prompt;
}

// Takes its parts by value: the coroutine must not depend on the attachment outliving it.
QCoro::Task<QString> buildPromptOf(std::optional<CodeBlock> code, std::optional<QFileInfo> file) {
    // promptOf() runs inside the coroutine, so its TextFailure is kept in the task and reaches the
    // caller on awaiting it.
    co_return promptOf(code, file);
}

} // namespace

PromptAttachmentDO PromptAttachmentDO::fromJson(const nlohmann::ordered_json& json) {
    const RecordReader r(json, "PromptAttachmentDO");
    PromptAttachmentDO attachment;
    attachment.code = r.record<CodeBlock>("code");
    // The path is taken as it stands, without a test that the file exists; that shows only when
    // the prompt is built.
    if (const auto path = r.text("file"))
        attachment.file = QFileInfo(*path);
    return attachment;
}

nlohmann::ordered_json PromptAttachmentDO::toJson() const {
    // Writes the path as it was given, not made absolute, so a relative one depends on the working
    // directory when read back.
    const std::optional<QString> path = file ? std::optional(file->filePath()) : std::nullopt;
    return {
        {"code", value(code)},
        {"file", value(path)},
    };
}

QString PromptAttachmentDO::toString() const {
    return QStringLiteral("PromptAttachmentDO(code: ") +
           (code ? code->toString() : QStringLiteral("null")) + QStringLiteral(", file: ") +
           (file ? file->filePath() : QStringLiteral("null")) + QStringLiteral(")");
}

QCoro::Task<QString> PromptAttachmentDO::buildPrompt() const {
    return buildPromptOf(code, file);
}
