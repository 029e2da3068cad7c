import QtQuick
import QtQuick.Controls

// A flat button showing a ChatIcon, with its tooltip above it.
AbstractButton {
    id: root

    property string iconPath
    property color iconColor: "white"
    property real iconSize: 20
    property string tip

    implicitHeight: iconSize + 8
    implicitWidth: iconSize + 8
    opacity: enabled ? 1 : 0.4
    hoverEnabled: true
    Accessible.name: text !== "" ? text : tip
    ToolTip.text: tip
    ToolTip.visible: tip !== "" && hovered
    ToolTip.delay: 300

    contentItem: Item {
        ChatIcon {
            anchors.centerIn: parent
            color: root.iconColor
            path: root.iconPath
            size: root.iconSize
        }
    }
}
