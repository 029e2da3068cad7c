import QtQuick
import QtQuick.Controls
import Mirelo.Constant

// "复制代码" with a copy icon, white, for the header bar of a code block; Tab reaches it like any
// button.
AbstractButton {
    id: button

    Accessible.name: "复制代码"
    background: null
    implicitHeight: Math.max(24, row.implicitHeight)
    implicitWidth: row.implicitWidth

    contentItem: Row {
        id: row

        spacing: 4

        // Two overlapping sheets, the usual picture for copying.
        Item {
            width: 16
            height: 16
            anchors.verticalCenter: parent.verticalCenter

            Rectangle {
                x: 4
                width: 11
                height: 12
                radius: 2
                color: "transparent"
                border.color: "white"
                border.width: 1.5
            }

            Rectangle {
                y: 4
                width: 11
                height: 12
                radius: 2
                color: "#1f2126"
                border.color: "white"
                border.width: 1.5
            }
        }

        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: "复制代码"
            color: "white"
            font.pointSize: 12 * Theme.textScale
        }
    }

    HoverHandler {
        cursorShape: Qt.PointingHandCursor
    }
}
