#pragma once

#include <QString>

// The language the interface speaks now ("zh" or "en"), set when the string tables load. The
// error handler picks its toast texts by it.
class InterfaceLanguage {
public:
    static QString code();
    static void setCode(const QString& languageCode);
    static bool isEnglish() { return code() == QLatin1String("en"); }
};
