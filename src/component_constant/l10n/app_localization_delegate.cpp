/*
 * Turns locale names such as "en-US" into the language the interface uses. splitLocale() brings
 * each name into one normal form, so the support check, the canonical name and the loaded table
 * agree on it. resolve() chooses a name from a preference list and load() makes the matching S
 * current; neither calls the other, so the caller chains them.
 */
#include "app_localization_delegate.h"

#include <QHash>

namespace {

QString currentLanguageCode(const QString& code) {
    static const QHash<QString, QString> replaced = {
        {QStringLiteral("iw"), QStringLiteral("he")}, {QStringLiteral("in"), QStringLiteral("id")},
        {QStringLiteral("ji"), QStringLiteral("yi")}, {QStringLiteral("jw"), QStringLiteral("jv")},
        {QStringLiteral("mo"), QStringLiteral("ro")},
    };
    // Lowering comes first because the keys are lower case: "IW" becomes "iw", then "he". Codes
    // not in the table pass through lowered.
    const QString lower = code.toLower();
    return replaced.value(lower, lower);
}

QString currentCountryCode(const QString& code) {
    static const QHash<QString, QString> replaced = {
        {QStringLiteral("BU"), QStringLiteral("MM")}, {QStringLiteral("DD"), QStringLiteral("DE")},
        {QStringLiteral("FX"), QStringLiteral("FR")}, {QStringLiteral("TP"), QStringLiteral("TL")},
        {QStringLiteral("YD"), QStringLiteral("YE")}, {QStringLiteral("ZR"), QStringLiteral("CD")},
    };
    const QString upper = code.toUpper();
    return replaced.value(upper, upper);
}

// Splits "zh-Hant-TW" or "zh_TW" into its language and its two-letter region, if any.
std::pair<QString, QString> splitLocale(const QString& name) {
    const QStringList parts = QString(name).replace(u'-', u'_').split(u'_', Qt::SkipEmptyParts);
    if (parts.isEmpty())
        return {};
    QString country;
    // A script part such as "Hant" fails the size test and is skipped. Three characters count when
    // the first is a digit, as in "es-419"; the last match wins.
    for (qsizetype i = 1; i < parts.size(); ++i)
        if (parts[i].size() == 2 || (parts[i].size() == 3 && parts[i][0].isDigit()))
            country = parts[i];
    return {currentLanguageCode(parts[0]),
            country.isEmpty() ? QString() : currentCountryCode(country)};
}

} // namespace

const QStringList& AppLocalizationDelegate::supportedLanguages() {
    // The order matters: resolve() falls back to the first entry.
    static const QStringList languages = {QStringLiteral("zh"), QStringLiteral("en")};
    return languages;
}

bool AppLocalizationDelegate::isSupported(const QString& languageCode) {
    return supportedLanguages().contains(currentLanguageCode(splitLocale(languageCode).first));
}

QString AppLocalizationDelegate::canonicalName(const QString& localeName) {
    const auto [language, country] = splitLocale(localeName);
    return country.isEmpty() ? language : language + u'_' + country;
}

const S& AppLocalizationDelegate::load(const QString& localeName) {
    const QString name = canonicalName(localeName);
    // `name` already carries current codes, so splitting it again just drops the country.
    S::setCurrent(S(name, splitLocale(name).first));
    return S::current();
}

QString AppLocalizationDelegate::resolve(const QStringList& preferredLocales) {
    for (const QString& locale : preferredLocales)
        if (isSupported(locale))
            return canonicalName(locale);
    return supportedLanguages().first();
}
