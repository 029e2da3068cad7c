#pragma once

#include "../enums/code_language.h"

#include <QString>
#include <nlohmann/json.hpp>
#include <optional>

// A piece of code attached to a question. Compared by identity, so no operator==.
struct CodeBlock {
    // Written as the language's position.
    std::optional<CodeLanguage> language{};
    QString code{};

    // "code" must be a text when present; "language" a known position.
    static CodeBlock fromJson(const nlohmann::ordered_json& json);
    nlohmann::ordered_json toJson() const;
    // "CodeBlock(language: dart, code: ...)", "null" for an absent language.
    QString toString() const;
};
