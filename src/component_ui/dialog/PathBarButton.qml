import QtQuick
import QtQuick.Controls
import Mirelo.Constant

// A flat button of the file picker's path bar, its text in the theme's colours.
AbstractButton {
    id: root

    property bool current: false

    font.pixelSize: Theme.bodySmallSize
    implicitHeight: 28
    implicitWidth: Math.max(28, label.implicitWidth + 16)

    background: Rectangle {
        color: root.down || root.hovered ? Theme.current.secondaryContainer : "transparent"
        radius: 6
    }

    contentItem: Text {
        id: label

        color: !root.enabled ? Theme.current.disabledText : root.current ? Theme.current.text : Theme.current.textSecondary
        font.bold: root.current
        font.pixelSize: root.font.pixelSize
        horizontalAlignment: Text.AlignHCenter
        text: root.text
        verticalAlignment: Text.AlignVCenter
    }
}
