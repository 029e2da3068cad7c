import QtQuick
import QtQuick.Controls
import Mirelo.Core

// Code on a faintly light background: line numbers right-aligned in an 80 px gutter, the code
// 10 px after it, coloured with the darcula colours by `grammar`.
Rectangle {
    id: area

    property alias text: edit.text
    property alias editor: edit
    property string grammar
    property bool readOnly: false
    property int minimumLines: 32

    color: "#14ffffff"
    radius: 8
    implicitHeight: minimumLines * metrics.lineSpacing + 24

    FontMetrics {
        id: metrics

        font: edit.font
    }

    CodeSyntaxHighlighter {
        textDocument: edit.textDocument
        language: area.grammar
    }

    Flickable {
        id: flickable

        anchors.fill: parent
        anchors.margins: 12
        clip: true
        contentWidth: width
        contentHeight: Math.max(edit.implicitHeight, height)
        boundsBehavior: Flickable.StopAtBounds

        ScrollBar.vertical: ScrollBar {
        }

        Column {
            width: 80

            Repeater {
                model: edit.lineCount

                Text {
                    required property int index

                    width: 80
                    height: metrics.lineSpacing
                    horizontalAlignment: Text.AlignRight
                    text: index + 1
                    color: "#606366"
                    font: edit.font
                }
            }
        }

        TextEdit {
            id: edit

            objectName: "codeField"
            x: 90
            width: flickable.width - x
            height: Math.max(implicitHeight, flickable.height)
            readOnly: area.readOnly
            selectByMouse: true
            wrapMode: TextEdit.NoWrap
            color: "#bababa"
            selectionColor: "#214283"
            font.family: "monospace"
            font.pointSize: 12
        }
    }
}
