import QtQuick
import QtQuick.Controls
import Mirelo.UI

// A flat button showing a ChatIcon, with its tooltip above it while the pointer rests on it or
// the keyboard focus is on it; the tooltip names the keyboard shortcut of `shortcut`, if any.
AbstractButton {
    id: root

    property string iconPath
    property color iconColor: "white"
    property real iconSize: 20
    property string tip
    // The keymap entry doing what this button does, if there is one.
    property string shortcut

    implicitHeight: iconSize + 8
    implicitWidth: iconSize + 8
    opacity: enabled ? 1 : 0.4
    hoverEnabled: true
    Accessible.name: text !== "" ? text : tip
    ToolTip.text: Keymap.tip(tip, shortcut)
    ToolTip.visible: tip !== "" && (hovered || visualFocus)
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
