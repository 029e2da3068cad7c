import QtQuick
import Mirelo.UI
import Mirelo.Core

// The code an earlier question carried, read-only, in the code block's own language.
DialogForm {
    id: dialog

    // The code block to show.
    property var code: null

    maximumWidth: 880

    CodeEditorState {
        id: previewState
    }

    Component.onCompleted: {
        previewState.openPreviewer(code);
        area.text = previewState.text;
    }

    CodeArea {
        id: area

        x: 16
        y: 16
        width: Math.min(dialog.maximumWidth, dialog.parent ? dialog.parent.width - 48 : 880) - 32
        grammar: previewState.grammar
        readOnly: true
        minimumLines: 36

        ConfirmButton {
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.margins: 16
            onClicked: {
                const result = previewState.confirm(area.text);
                if (result)
                    dialog.finish(result);
            }
        }
    }
}
