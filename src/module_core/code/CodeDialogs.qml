pragma Singleton
import QtQuick
import Mirelo.UI

// Opening the code dialogs over the window of `context`; each returns a Promise of the result.
QtObject {
    readonly property Component editor: Component {
        CodeEditorDialog {
        }
    }
    readonly property Component previewer: Component {
        CodePreviewerDialog {
        }
    }

    // Resolves to the new code block {code, language}, or undefined when cancelled.
    function showCodeEditorDialog(context, code) {
        return Dialogs.open(editor, context, {
                "code": code || null
            });
    }

    function showCodePreviewerDialog(context, code) {
        return Dialogs.open(previewer, context, {
                "code": code
            });
    }
}
