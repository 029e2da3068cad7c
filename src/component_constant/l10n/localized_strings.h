#pragma once

#include "component_constant/l10n/string_table.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

// The translated texts of one language. `S::current()` is the one the interface speaks; a key
// missing from a language's table falls back to its Chinese text.
class S {
public:
    explicit S(QString localeName, QString languageCode);

    static const S& current();
    static bool hasCurrent();
    static void setCurrent(S s);

    const QString& localeName() const { return m_localeName; }
    const QString& languageCode() const { return m_languageCode; }
    // The text of `key` in this language, or its Chinese default; the key itself when unknown.
    QString text(const QString& key) const;

#define MIRELO_STRING_GETTER(key, zh, en)                                                          \
    QString key() const {                                                                          \
        return text(QStringLiteral(#key));                                                         \
    }
    MIRELO_STRINGS(MIRELO_STRING_GETTER)
#undef MIRELO_STRING_GETTER

private:
    QString m_localeName;
    QString m_languageCode;
    const QHash<QString, QString>* m_table;
};

// R.string: the texts for a view. Without a context it is S.current, which exists only after
// the localisation delegate's first load.
struct R {
    static const S& string() { return S::current(); }
};

// The texts for QML, following S.current as it changes.
class Strings : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(S)
    QML_SINGLETON
#define MIRELO_STRING_PROPERTY(key, zh, en) Q_PROPERTY(QString key READ key NOTIFY changed)
    MIRELO_STRINGS(MIRELO_STRING_PROPERTY)
#undef MIRELO_STRING_PROPERTY

public:
    static Strings* instance();
    static Strings* create(QQmlEngine*, QJSEngine*);

#define MIRELO_STRING_READ(key, zh, en)                                                            \
    QString key() const {                                                                          \
        return S::current().key();                                                                 \
    }
    MIRELO_STRINGS(MIRELO_STRING_READ)
#undef MIRELO_STRING_READ

signals:
    void changed();

private:
    Strings() = default;
};
