#pragma once

#include "component_constant/l10n/localized_strings.h"

#include <QLocale>
#include <QStringList>

// Tells the frame which languages the interface speaks (Chinese, then English) and loads the
// table of the one in use.
class AppLocalizationDelegate {
public:
    static const QStringList& supportedLanguages();

    // Only the language code counts; deprecated codes are compared by their current form.
    static bool isSupported(const QString& languageCode);
    // Makes the table of `localeName` (e.g. "zh", "zh_TW", "en-US") current and returns it.
    static const S& load(const QString& localeName);
    static bool shouldReload() { return false; }

    // The language for the user's preferred locales: the first that is Chinese or English,
    // else Chinese.
    static QString resolve(const QStringList& preferredLocales);

    // The locale's name as load() records it: language alone, or language_COUNTRY, with
    // deprecated codes replaced.
    static QString canonicalName(const QString& localeName);
};
