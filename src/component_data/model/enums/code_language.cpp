/*
 * Turns languages into names and stored positions back into languages. The enumerators and
 * allCodeLanguages must keep the same order, since positions are written from one and read through
 * the other.
 */
#include "code_language.h"

QString codeLanguageName(CodeLanguage language) {
    switch (language) {
    case CodeLanguage::unknown:
        return QStringLiteral("unknown");
    case CodeLanguage::dart:
        return QStringLiteral("dart");
    case CodeLanguage::java:
        return QStringLiteral("java");
    case CodeLanguage::go:
        return QStringLiteral("go");
    case CodeLanguage::python:
        return QStringLiteral("python");
    case CodeLanguage::scala:
        return QStringLiteral("scala");
    }
    // Reached only with a value that is no enumerator.
    return {};
}

QString codeLanguageText(CodeLanguage language) {
    return language == CodeLanguage::unknown ? QString() : codeLanguageName(language);
}

std::optional<CodeLanguage> codeLanguageAt(qint64 position) {
    // Checked before the cast, which would turn a negative position into a huge index; 0 to 5 are
    // valid.
    if (position < 0 || position >= qint64(allCodeLanguages.size()))
        return std::nullopt;
    return allCodeLanguages[std::size_t(position)];
}
