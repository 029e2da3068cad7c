/*
 * Matches a wanted locale or voice against what an engine offers, going through the offers in list
 * order. Both searches prefer equal language, script and territory, and settle for a looser match
 * only when the whole list holds no exact one.
 */
#include "voice_choice.h"

namespace {

bool sameLocale(const QLocale& a, const QLocale& b) {
    return a.language() == b.language() && a.script() == b.script() &&
           a.territory() == b.territory();
}

} // namespace

std::optional<QLocale> chooseLocale(const QList<QLocale>& offered, const QLocale& wanted) {
    for (const QLocale& locale : offered)
        if (sameLocale(locale, wanted))
            return locale;
    for (const QLocale& locale : offered)
        if (locale.language() == wanted.language() && locale.script() == wanted.script())
            return locale;
    return std::nullopt;
}

std::optional<qsizetype> chooseVoice(const QList<OfferedVoice>& offered, const QString& name,
                                     const QLocale& locale) {
    std::optional<qsizetype> untold;
    for (qsizetype i = 0; i < offered.size(); ++i) {
        const OfferedVoice& voice = offered[i];
        if (voice.name.compare(name, Qt::CaseInsensitive) != 0)
            continue;
        if (sameLocale(voice.locale, locale))
            return i;
        // Remembered rather than returned, since an exact match may still follow: for zh-CN, two
        // voices of the same name with locales C and zh-CN give position 1.
        if (!untold && voice.locale.language() == QLocale::C)
            untold = i;
    }
    return untold;
}
