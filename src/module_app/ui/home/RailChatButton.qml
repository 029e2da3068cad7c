import QtQuick
import QtQuick.Controls
import Mirelo.Constant
import Mirelo.Core

// The rail's chat button: painted with the primary colour while the session tab is shown.
ToolButton {
    id: root

    property bool selected: false

    Accessible.name: ToolTip.text
    ToolTip.text: "AI聊天"
    ToolTip.visible: hovered
    implicitHeight: 48
    implicitWidth: 48
    objectName: "railChatButton"
    padding: 8 // a 32 picture

    background: Rectangle {
        color: root.selected ? Theme.current.iconButtonSelected : "transparent"
        radius: Theme.current.iconButtonRadius
    }
    contentItem: Image {
        fillMode: Image.PreserveAspectFit
        source: root.selected ? "qrc:/assets/images/ic_ai.webp" : "qrc:/assets/images/ic_ai_n.png"
        sourceSize.width: 64
    }

    onClicked: HomeHubBLoC.selectTab(0)
}
