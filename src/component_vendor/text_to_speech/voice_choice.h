#pragma once

#include <QList>
#include <QLocale>
#include <QString>
#include <optional>

// What an engine tells of one of its voices, as far as choosing one goes.
struct OfferedVoice {
    QString name;
    QLocale locale; // QLocale::c() when the engine does not say
};

// The engine's locale to speak `wanted` in: `wanted` itself when offered, otherwise another
// locale of the same language written in the same script (zh-SG for zh-CN, never zh-TW).
std::optional<QLocale> chooseLocale(const QList<QLocale>& offered, const QLocale& wanted);

// The position in `offered` of the voice named `name` (case aside) for `locale`: one with that
// very locale first, then one whose engine does not tell its locale; nothing when neither exists.
std::optional<qsizetype> chooseVoice(const QList<OfferedVoice>& offered, const QString& name,
                                     const QLocale& locale);
