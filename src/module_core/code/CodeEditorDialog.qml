import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Mirelo.UI
import Mirelo.Core

// Typing or pasting a piece of code for the next question, in the preferred language. Finishes
// with the code block {code, language}, or nothing when cancelled or dismissed. The code area
// takes the height the window leaves: its text scrolls, its buttons stay in view.
DialogForm {
    id: dialog

    // The code block to start from, or null.
    property var code: null

    maximumWidth: 880
    minimumWidth: 880
    padding: 16

    CodeEditorState {
        id: editorState
    }

    Component.onCompleted: {
        editorState.openEditor(code);
        area.text = editorState.text;
        area.editor.forceActiveFocus();
    }

    contentItem: ColumnLayout {
        spacing: 12

        ComboBox {
            Layout.preferredWidth: 200
            currentIndex: editorState.language
            model: editorState.languageLabels
            objectName: "languagePicker"

            background: Rectangle {
                color: "#66000000"
                radius: 6
            }

            onActivated: index => editorState.choose(index)
        }

        CodeArea {
            id: area

            Layout.fillHeight: true
            Layout.fillWidth: true
            Layout.minimumHeight: 120
            Layout.preferredHeight: implicitHeight
            grammar: editorState.grammar
            minimumLines: 32

            Row {
                anchors.bottom: parent.bottom
                anchors.margins: 16
                anchors.right: parent.right
                spacing: 8

                CancelButton {
                    objectName: "cancelButton"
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
