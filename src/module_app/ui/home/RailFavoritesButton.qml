import QtQuick
import QtQuick.Controls
import Mirelo.Constant
import Mirelo.Core

// The rail's favourites button: painted with the primary colour while the favourites are shown.
ToolButton {
    id: root

    property bool selected: false

    Accessible.name: ToolTip.text
    ToolTip.text: "我的收藏"
    ToolTip.visible: hovered || visualFocus
    implicitHeight: 48
    implicitWidth: 48
    objectName: "railFavoritesButton"

    background: Rectangle {
        color: root.selected ? Theme.current.iconButtonSelected : "transparent"
        radius: Theme.current.iconButtonRadius
    }
    contentItem: Item {
        ChatIcon {
            anchors.centerIn: parent
            color: root.selected ? "white" : "#8AFFFFFF"
            path: ChatIcons.favorite
            size: 28
        }
    }
}
