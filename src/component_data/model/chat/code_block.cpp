/*
 * Converts a code attachment to and from JSON, where the language is a number, and to a readable
 * text. Both directions go through the position functions of the language enum, so reordering its
 * positions would change the meaning of stored records.
 */
#include "code_block.h"

#include "../json/record_reader.h"
#include "../json/record_writer.h"

using record_json::value;

CodeBlock CodeBlock::fromJson(const nlohmann::ordered_json& json) {
    const RecordReader r(json, "CodeBlock");
    CodeBlock block;
    block.code = r.string("code").value_or(QString());
    // An absent language is valid and stays empty. A number that codeLanguageAt() does not know is
    // reported with the field's name instead of passing as "no language".
    if (const auto position = r.integer("language")) {
        block.language = codeLanguageAt(*position);
        if (!block.language)
            r.fail("language", QStringLiteral("no language has the position %1").arg(*position));
    }
    return block;
}

nlohmann::ordered_json CodeBlock::toJson() const {
    const std::optional<qint64> position =
        language ? std::optional(codeLanguagePosition(*language)) : std::nullopt;
    return {
        {"language", value(position)},
        {"code", value(code)},
    };
}

QString CodeBlock::toString() const {
    const QString languageName = language ? codeLanguageName(*language) : QStringLiteral("null");
    return QStringLiteral("CodeBlock(language: ") + languageName + QStringLiteral(", code: ") +
           code + QStringLiteral(")");
}
