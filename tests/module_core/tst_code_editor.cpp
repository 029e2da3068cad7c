/*
 * Drives CodeEditorState without a window and checks which language ends up in its grammar and in
 * its result. A block goes in as a map of code and language position; confirm() returns a map with
 * the same two keys, or an invalid QVariant when it refuses the text. The preferred language lives
 * in the UserBLoC singleton and outlasts a single test, so tests that depend on it call prefer()
 * first.
 */
#include "component_data/data_source/local/app_paths.h"
#include "component_data/data_source/local/local_boxes.h"
#include "framework/toasts.h"
#include "module_core/account/user_bloc.h"
#include "module_core/code/code_editor_state.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

QVariantMap block(const QString& code, CodeLanguage language) {
    return {{QStringLiteral("code"), code},
            {QStringLiteral("language"), codeLanguagePosition(language)}};
}

// Adds only a differing value, so preferring the current language again sends nothing through the
// stream.
void prefer(CodeLanguage language) {
    auto& preferred = UserBLoC::instance()->preferredLanguage();
    if (preferred.value() != language)
        preferred.add(language);
}

} // namespace

class CodeEditorTest : public QObject {
    Q_OBJECT
    QTemporaryDir m_data;

private slots:
    void initTestCase() {
        QVERIFY(m_data.isValid());
        // The override comes before the boxes open, so that they open in the temporary directory.
        AppPaths::overrideDataDirectoryForTest(m_data.path());
        LocalBoxes::openPersistedValues();
    }

    void labelsCapitaliseTheNames() {
        QCOMPARE(CodeEditorState::languageLabels(),
                 QStringList({"Unknown", "Dart", "Java", "Go", "Python", "Scala"}));
    }

    // The preferred language wins over the block's own, in the grammar and in the result.
    void editorFollowsThePreferredLanguage() {
        prefer(CodeLanguage::python);
        CodeEditorState editor;
        editor.openEditor(block(QStringLiteral("class A {}"), CodeLanguage::java));
        QCOMPARE(editor.text(), QStringLiteral("class A {}"));
        QCOMPARE(editor.grammar(), QStringLiteral("python"));
        // Trimming touches only the ends: the spaces inside "class A {}" survive. The block came
        // in as java, but the result carries python's position.
        const QVariantMap result = editor.confirm(QStringLiteral("\n  class A {}  \n")).toMap();
        QCOMPARE(result.value("code").toString(), QStringLiteral("class A {}"));
        QCOMPARE(result.value("language").toLongLong(), codeLanguagePosition(CodeLanguage::python));
    }

    void chosenLanguageStaysAfterCancel() {
        prefer(CodeLanguage::dart);
        {
            // The inner scope destroys this editor without confirm(), so the choice can only
            // survive outside it.
            CodeEditorState editor;
            editor.openEditor({});
            editor.choose(int(codeLanguagePosition(CodeLanguage::go)));
            QCOMPARE(editor.grammar(), QStringLiteral("go"));
        } // cancelled: the dialog goes away without a result
        CodeEditorState again;
        again.openEditor({});
        // Dart was preferred at the start, so reading go here and in UserBLoC shows that choose()
        // stores the language at once.
        QCOMPARE(again.language(), int(codeLanguagePosition(CodeLanguage::go)));
        QCOMPARE(UserBLoC::instance()->preferredLanguage().value(), CodeLanguage::go);
    }

    void previewerUsesTheBlocksOwnLanguage() {
        prefer(CodeLanguage::scala);
        CodeEditorState previewer;
        previewer.openPreviewer(block(QStringLiteral("class A {}"), CodeLanguage::java));
        QCOMPARE(previewer.grammar(), QStringLiteral("java"));
        prefer(CodeLanguage::python); // a later change does not reach an open previewer
        QCOMPARE(previewer.grammar(), QStringLiteral("java"));
    }

    void unknownLanguageIsPlainText() {
        prefer(CodeLanguage::unknown);
        CodeEditorState editor;
        editor.openEditor(block(QStringLiteral("x"), CodeLanguage::go));
        QCOMPARE(editor.grammar(), QString());
    }

    void emptyCodeIsRefusedWithAToast_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << QString();
        QTest::newRow("spaces and line breaks") << QStringLiteral("  \n\t \r\n ");
    }
    void emptyCodeIsRefusedWithAToast() {
        QFETCH(QString, text);
        CodeEditorState editor;
        editor.openEditor({});
        // The spy starts after openEditor(), so it counts only what confirm() emits.
        QSignalSpy toasts(Toasts::instance(), &Toasts::currentChanged);
        QVERIFY(!editor.confirm(text).isValid());
        QCOMPARE(toasts.size(), 1);
        QCOMPARE(Toasts::instance()->text(), QStringLiteral("请先输入代码哦"));
    }
};

QTEST_GUILESS_MAIN(CodeEditorTest)
#include "tst_code_editor.moc"
