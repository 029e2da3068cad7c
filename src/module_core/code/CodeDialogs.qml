pragma Singleton
import QtQuick
import Mirelo.UI

// Opening the code dialogs over the window of `context`; each returns a Promise of the result.
// The dialogs are loaded on first use: as declared components they would make this singleton
// depend on files that import its own module, a cycle the engine warns about.
QtObject {
    property Component editor: null
    property Component previewer: null

    // Resolves to the new code block {code, language}, or undefined when cancelled.
    function showCodeEditorDialog(context, code) {
        if (!editor)
            editor = Qt.createComponent("CodeEditorDialog.qml");
        return Dialogs.open(editor, context, {
                "code": code || null
            });
    }

    function showCodePreviewerDialog(context, code) {
        if (!previewer)
            previewer = Qt.createComponent("CodePreviewerDialog.qml");
        return Dialogs.open(previewer, context, {
                "code": code
            });
    }
}
