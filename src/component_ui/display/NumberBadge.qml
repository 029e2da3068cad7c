import QtQuick
import Mirelo.Constant

// The child with a small red counter pill over its bottom-end corner; "0" shows no pill.
Item {
    id: root

    required property string text
    property color borderColor: Theme.current.background
    default property alias child: holder.data

    implicitHeight: holder.childrenRect.height
    implicitWidth: holder.childrenRect.width

    Item {
        id: holder

        anchors.fill: parent
    }

    Rectangle {
        border.color: root.borderColor
        border.width: 3
        color: "#F44336"
        height: label.implicitHeight + 2 + 2 * border.width
        objectName: "badgePill"
        radius: 12
        visible: root.text !== "0"
        width: Math.max(height, label.implicitWidth + 8 + 2 * border.width)
        x: root.width - width / 2 + 8
        y: root.height - height / 2 + 4

        Text {
            id: label

            anchors.centerIn: parent
            color: "white"
            font.pointSize: 9 * Theme.textScale
            text: root.text
        }
    }
}
