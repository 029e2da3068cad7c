import QtQuick
import QtQuick.Controls
import Mirelo.UI
import Mirelo.Core

// Typing or pasting a piece of code for the next question, in the preferred language. Finishes
// with the code block {code, language}, or nothing when cancelled or dismissed.
DialogForm {
    id: dialog

    // The code block to start from, or null.
    property var code: null

    maximumWidth: 880

    CodeEditorState {
        id: editorState
    }

    Component.onCompleted: {
        editorState.openEditor(code);
        area.text = editorState.text;
        area.editor.forceActiveFocus();
    }

    Column {
        width: Math.min(dialog.maximumWidth, dialog.parent ? dialog.parent.width - 48 : 880)
        padding: 16
        spacing: 12

        ComboBox {
            objectName: "languagePicker"
            width: 200
            model: editorState.languageLabels
            currentIndex: editorState.language
            background: Rectangle {
                color: "#66000000"
                radius: 6
            }
            onActivated: index => editorState.choose(index)
        }

        CodeArea {
            id: area

            width: parent.width - 32
            grammar: editorState.grammar
            minimumLines: 32

            Row {
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                anchors.margins: 16
                spacing: 8

                CancelButton {
                }

                ConfirmButton {
                    objectName: "confirmButton"
                    onClicked: {
                        const result = editorState.confirm(area.text);
                        if (result)
                            dialog.finish(result);
                    }
                }
            }
        }
    }
}
