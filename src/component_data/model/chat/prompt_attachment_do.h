#pragma once

#include "code_block.h"

#include <QFileInfo>
#include <QString>
#include <nlohmann/json.hpp>
#include <optional>
#include <qcoro/qcorotask.h>

// What is attached to the next question: a piece of code, a local text file, or both. Compared by
// identity, so no operator==.
struct PromptAttachmentDO {
    std::optional<CodeBlock> code{};
    // Written as the file's path.
    std::optional<QFileInfo> file{};

    // Larger files are refused: 10 MiB.
    static constexpr qint64 maxFileBytes = 10 * 1024 * 1024;

    static PromptAttachmentDO fromJson(const nlohmann::ordered_json& json);
    nlohmann::ordered_json toJson() const;
    // "PromptAttachmentDO(code: CodeBlock(...), file: /path)", "null" for absent parts.
    QString toString() const;

    bool isEmpty() const { return !code && !file; }

    // The text put in front of the question: the code with a heading naming its language, then
    // the file's content with a heading; "" for an empty attachment. Fails with a TextFailure
    // for a file over maxFileBytes, one that cannot be read, or one that is not UTF-8 text.
    QCoro::Task<QString> buildPrompt() const;
};
