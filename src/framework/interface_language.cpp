/*
 * One process-wide string holds the language code, "zh" until setCode replaces it.
 */
#include "interface_language.h"

namespace {
QString g_code = QStringLiteral("zh");
}

QString InterfaceLanguage::code() {
    return g_code;
}

void InterfaceLanguage::setCode(const QString& languageCode) {
    g_code = languageCode;
}
