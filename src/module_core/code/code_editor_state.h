#pragma once

#include "component_data/model/enums/code_language.h"
#include "framework/observable/listeners.h"

#include <QObject>
#include <QStringList>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

// The state of the code editor and previewer dialogs. A code block travels to and from QML as
// a map {code: text, language: position or null}.
class CodeEditorState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int language READ language NOTIFY languageChanged)
    Q_PROPERTY(QString grammar READ grammar NOTIFY languageChanged)
    Q_PROPERTY(QString text READ text NOTIFY textChanged)
    Q_PROPERTY(QStringList languageLabels READ languageLabels CONSTANT)

public:
    using QObject::QObject;

    int language() const { return int(codeLanguagePosition(m_language)); }
    // The highlighting grammar: the language's name, "" (plain text) for unknown.
    QString grammar() const { return codeLanguageText(m_language); }
    QString text() const { return m_text; }
    // "Unknown", "Dart", ... in the order of the languages.
    static QStringList languageLabels();

    // The editor follows the preferred language: its current value replaces the block's own
    // language at once.
    Q_INVOKABLE void openEditor(const QVariant& code);
    // The previewer shows the block in its own language.
    Q_INVOKABLE void openPreviewer(const QVariant& code);
    // A language picked in the drop-down becomes the preferred language.
    Q_INVOKABLE void choose(int position);
    // The code block to return, or nothing (after the toast "请先输入代码哦") for empty code.
    Q_INVOKABLE QVariant confirm(const QString& text) const;

signals:
    void languageChanged();
    void textChanged();

private:
    void show(const QVariant& code);
    void setLanguage(CodeLanguage language);

    CodeLanguage m_language = CodeLanguage::unknown;
    QString m_text;
    Subscription m_preferred;
};
