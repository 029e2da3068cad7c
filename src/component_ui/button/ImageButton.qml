import QtQuick
import QtQuick.Controls

// A button that is only its picture: no box behind it, a soft round glow while hovered or
// pressed. For the image icons of bars and composers.
AbstractButton {
    id: root

    property real iconSize: 24

    // Only the picture shows: the text (or the tooltip) is what a screen reader says.
    Accessible.name: text !== "" ? text : ToolTip.text
    hoverEnabled: true
    icon.height: iconSize
    icon.width: iconSize
    implicitHeight: iconSize + 16
    implicitWidth: iconSize + 16
    opacity: enabled ? 1 : 0.4

    background: Rectangle {
        color: "white"
        opacity: root.down ? 0.16 : root.hovered ? 0.08 : 0
        radius: width / 2
    }
    contentItem: Item {
        Image {
            anchors.centerIn: parent
            fillMode: Image.PreserveAspectFit
            height: root.icon.height
            source: root.icon.source
            sourceSize: Qt.size(root.icon.width * 2, root.icon.height * 2)
            width: root.icon.width
        }
    }
}
