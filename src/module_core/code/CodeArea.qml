import QtQuick
import Mirelo.Constant
import QtQuick.Controls
import Mirelo.Core

// Code on a faintly light background: line numbers right-aligned in an 80 px gutter, the code
// 10 px after it, coloured with the darcula colours by `grammar`. The text scrolls both ways
// inside the area and follows the cursor while typing.
Rectangle {
    id: area

    property alias text: edit.text
    property alias editor: edit
    property string grammar
    property bool readOnly: false
    property int minimumLines: 32
    // Room kept free under the last line for the buttons over the area's bottom corner.
    property real bottomReserve: 56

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
        contentWidth: Math.max(width, edit.x + edit.implicitWidth)
        contentHeight: Math.max(edit.implicitHeight + area.bottomReserve, height)
        boundsBehavior: Flickable.StopAtBounds

        // Scrolls just enough to show the cursor.
        function follow(cursor) {
            const left = edit.x + cursor.x;
            const right = left + cursor.width;
            if (right > contentX + width)
                contentX = right - width;
            else if (left < contentX + edit.x)
                contentX = Math.max(0, left - edit.x);
            if (cursor.y < contentY)
                contentY = cursor.y;
            else if (cursor.y + cursor.height > contentY + height - area.bottomReserve)
                contentY = Math.min(cursor.y + cursor.height - height + area.bottomReserve, contentHeight - height);
        }

        ScrollBar.vertical: ScrollBar {
        }
        ScrollBar.horizontal: ScrollBar {
        }

        Column {
            width: 80

            Repeater {
                model: edit.lineCount

                Text {
                    required property int index

                    width: 80
                    // The editor's own line height, so numbers stay beside their lines.
                    height: edit.lineCount > 0 ? edit.contentHeight / edit.lineCount : metrics.lineSpacing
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
            width: Math.max(implicitWidth, flickable.width - x)
            height: Math.max(implicitHeight, flickable.height)
            readOnly: area.readOnly
            selectByMouse: true
            wrapMode: TextEdit.NoWrap
            color: "#bababa"
            selectionColor: "#214283"
            font.family: "monospace"
            font.pointSize: 12 * Theme.textScale

            onCursorRectangleChanged: if (activeFocus)
                flickable.follow(cursorRectangle)
        }
    }
}
