/*
 * Keeps the text and language behind a code dialog and converts them from and to the QML map. Both
 * openers load the block through show(); the editor then subscribes to the preferred language,
 * while the previewer first drops such a subscription. A pick in choose() updates the shared
 * preference as well as this object, and confirm() takes its language from that preference, not
 * from m_language.
 */
#include "code_editor_state.h"

#include "framework/toasts.h"
#include "module_core/account/user_bloc.h"

#include <QVariantMap>

QStringList CodeEditorState::languageLabels() {
    QStringList labels;
    for (CodeLanguage language : allCodeLanguages) {
        QString name = codeLanguageName(language);
        // Needs a non-empty name: "dart" becomes "Dart".
        name[0] = name[0].toUpper();
        labels.append(name);
    }
    return labels;
}

void CodeEditorState::show(const QVariant& code) {
    const QVariantMap block = code.toMap();
    m_text = block.value(QStringLiteral("code")).toString();
    emit textChanged();
    const QVariant position = block.value(QStringLiteral("language"));
    // A missing or null position skips the lookup; like a position without a language, it ends as
    // unknown.
    const auto language = position.isValid() && !position.isNull()
                              ? codeLanguageAt(position.toLongLong())
                              : std::nullopt;
    setLanguage(language.value_or(CodeLanguage::unknown));
}

void CodeEditorState::openEditor(const QVariant& code) {
    show(code);
    // Subscribed after show(), so that the preference is applied last and wins over the block's
    // language.
    m_preferred = UserBLoC::instance()->preferredLanguage().listen(
        [this](const CodeLanguage& language) { setLanguage(language); });
}

void CodeEditorState::openPreviewer(const QVariant& code) {
    // A subscription left by openEditor() would let a later change of the preference override the
    // block's own language.
    m_preferred.cancel();
    show(code);
}

void CodeEditorState::choose(int position) {
    if (const auto language = codeLanguageAt(position)) {
        auto& preferred = UserBLoC::instance()->preferredLanguage();
        if (preferred.value() != language) // it publishes changes only
            preferred.add(*language);
        // Set here as well, because the listener exists only after openEditor() and an unchanged
        // preference publishes nothing.
        setLanguage(*language);
    }
}

QVariant CodeEditorState::confirm(const QString& text) const {
    const QString code = text.trimmed(); // blank code would be sent as an empty block
    if (code.isEmpty()) {
        Toasts::instance()->show(QStringLiteral("请先输入代码哦"));
        return {};
    }
    const CodeLanguage preferred =
        UserBLoC::instance()->preferredLanguage().value().value_or(CodeLanguage::unknown);
    return QVariantMap{{QStringLiteral("code"), code},
                       {QStringLiteral("language"), codeLanguagePosition(preferred)}};
}

void CodeEditorState::setLanguage(CodeLanguage language) {
    // Lets the listener and choose() both set the same language with one signal.
    if (language == m_language)
        return;
    m_language = language;
    emit languageChanged();
}
