import QtQuick
import Mirelo.UI
import Mirelo.Core

// The code an earlier question carried, read-only, in the code block's own language. Like the
// editor, it takes the height the window leaves and scrolls its text.
DialogForm {
    id: dialog

    // The code block to show.
    property var code: null

    maximumWidth: 880
    minimumWidth: 880
    padding: 16

    CodeEditorState {
        id: previewState
    }

    Component.onCompleted: {
        previewState.openPreviewer(code);
        area.text = previewState.text;
    }

    contentItem: CodeArea {
        id: area

        grammar: previewState.grammar
        minimumLines: 36
        readOnly: true

        ConfirmButton {
            anchors.bottom: parent.bottom
            anchors.margins: 16
            anchors.right: parent.right
            objectName: "confirmButton"

            onClicked: {
                const result = previewState.confirm(area.text);
                if (result)
                    dialog.finish(result);
            }
        }
    }
}
