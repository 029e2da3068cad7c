#pragma once

#include <QString>
#include <array>
#include <optional>

// Language of a code attachment and the user's preferred language. The positions are stored
// (attachments, preferences), so the order must never change.
enum class CodeLanguage { unknown, dart, java, go, python, scala };

inline constexpr std::array allCodeLanguages{CodeLanguage::unknown, CodeLanguage::dart,
                                             CodeLanguage::java,    CodeLanguage::go,
                                             CodeLanguage::python,  CodeLanguage::scala};

// The enumerator's name: "unknown", "dart", ...
QString codeLanguageName(CodeLanguage language);
// The name shown in prompts: "" for unknown, the enumerator's name otherwise.
QString codeLanguageText(CodeLanguage language);
// The stored position of a language.
inline qint64 codeLanguagePosition(CodeLanguage language) {
    return qint64(language);
}
// The language stored at `position`, or nothing when no language has that position.
std::optional<CodeLanguage> codeLanguageAt(qint64 position);
