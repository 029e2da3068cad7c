/*
 * Builds one key-to-text table per language from MIRELO_STRINGS and keeps the S in use in a single
 * slot. An S only points at its table; the tables are function statics, so that pointer stays good
 * when an S is copied or replaced. setCurrent() swaps the slot and then signals Strings, whose
 * properties read through S::current().
 */
#include "localized_strings.h"

#include "framework/interface_language.h"
#include "framework/logger.h"

#include <QJSEngine>
#include <optional>

namespace {

QHash<QString, QString> buildTable(bool english) {
    QHash<QString, QString> table;
#define MIRELO_STRING_ROW(key, zh, en)                                                             \
    table.insert(QStringLiteral(#key), english ? QStringLiteral(en) : QStringLiteral(zh));
    MIRELO_STRINGS(MIRELO_STRING_ROW)
#undef MIRELO_STRING_ROW
    return table;
}

const QHash<QString, QString>& chineseTable() {
    static const QHash<QString, QString> table = buildTable(false);
    return table;
}

const QHash<QString, QString>& englishTable() {
    static const QHash<QString, QString> table = buildTable(true);
    return table;
}

std::optional<S>& currentSlot() {
    static std::optional<S> current;
    return current;
}

} // namespace

// The table is chosen from the member because the parameter has been moved from by then, so
// m_languageCode must stay declared before m_table.
S::S(QString localeName, QString languageCode)
    : m_localeName(std::move(localeName))
    , m_languageCode(std::move(languageCode))
    , m_table(m_languageCode == QLatin1String("en") ? &englishTable() : &chineseTable()) {}

const S& S::current() {
    if (!currentSlot()) {
        // Read before the frame loaded a language: serve the built-in Chinese texts.
        L::w(QStringLiteral("S.current 在语言加载前被读取, 使用中文"));
        // Fills the slot directly, without the changed() signal or the language code that
        // setCurrent() passes on.
        currentSlot() = S(QStringLiteral("zh"), QStringLiteral("zh"));
    }
    return *currentSlot();
}

bool S::hasCurrent() {
    return currentSlot().has_value();
}

void S::setCurrent(S s) {
    // Must precede the move below, which empties `s`.
    InterfaceLanguage::setCode(s.languageCode());
    currentSlot() = std::move(s);
    emit Strings::instance()->changed();
}

QString S::text(const QString& key) const {
    if (auto it = m_table->constFind(key); it != m_table->constEnd())
        return *it;
    return chineseTable().value(key, key);
}

Strings* Strings::instance() {
    static Strings* strings = new Strings; // lives for the whole process
    return strings;
}

Strings* Strings::create(QQmlEngine*, QJSEngine*) {
    // Without this the QML engine could delete an object that C++ code still uses.
    QJSEngine::setObjectOwnership(instance(), QJSEngine::CppOwnership);
    return instance();
}
