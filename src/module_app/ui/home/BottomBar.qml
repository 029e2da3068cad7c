import QtQuick
import QtQuick.Controls
import Mirelo.Constant
import Mirelo.Core

// The mobile home's bottom bar: chats, writing templates and assistants.
TabBar {
    id: root

    required property int currentTab

    Accessible.name: "导航"
    currentIndex: Math.min(currentTab, 2)

    background: Rectangle {
        color: Qt.rgba(Theme.current.surface.r, Theme.current.surface.g, Theme.current.surface.b, 0.95)
    }

    Repeater {
        model: [{
                "title": "对话AI",
                "icon": "ic_ai_n.png",
                "active": "ic_ai.webp"
            }, {
                "title": "创作空间",
                "icon": "ic_workspace.webp",
                "active": "ic_workspace_p.png"
            }, {
                "title": "生活助手",
                "icon": "ic_lifestyle.webp",
                "active": "ic_lifestyle_p.png"
            }]

        TabButton {
            required property int index
            required property var modelData
            readonly property bool selected: root.currentIndex === index

            display: AbstractButton.TextUnderIcon
            icon.color: "transparent"
            icon.height: 24
            icon.source: "qrc:/assets/images/" + (selected ? modelData.active : modelData.icon)
            icon.width: 24
            // The style draws a checked tab's label in windowText and others in brightText.
            palette.brightText: Theme.current.navigationUnselected
            palette.windowText: Theme.current.navigationSelected
            text: modelData.title

            background: Item {
            }

            onClicked: HomeHubBLoC.selectTab(index)
        }
    }
}
