import QtQuick
import QtQuick.Controls
import Mirelo.Constant
import Mirelo.Core
import Mirelo.Index
import Mirelo.UI

// The search field (filters when submitted, not while typing), the way into the search over
// every chat and the new-session button.
Row {
    id: root

    required property IndexBLoC bloc

    signal searchAllRequested

    leftPadding: 12
    rightPadding: 12
    spacing: 8

    TextField {
        id: field

        Accessible.name: placeholderText
        anchors.verticalCenter: parent.verticalCenter
        color: Theme.current.text
        font.pixelSize: Theme.bodySize
        objectName: "searchField"
        placeholderText: "搜索会话"
        placeholderTextColor: "#8AFFFFFF"
        width: root.width - root.leftPadding - root.rightPadding - 2 * root.spacing - searchAllButton.width - newButton.width

        background: Rectangle {
            border.color: Theme.current.textFieldBorder
            color: Theme.current.textFieldFill
            radius: Theme.current.textFieldRadius
        }

        onAccepted: root.bloc.search(text)
    }

    ChatIconButton {
        id: searchAllButton

        anchors.verticalCenter: parent.verticalCenter
        iconPath: ChatIcons.search
        objectName: "searchAllButton"
        shortcut: "searchAll"
        tip: "搜索全部对话"

        onClicked: root.searchAllRequested()
    }

    AbstractButton {
        id: newButton

        Accessible.name: "新建会话"
        ToolTip.delay: 300
        ToolTip.text: Keymap.tip(Accessible.name, "newChat")
        ToolTip.visible: hovered || visualFocus
        anchors.verticalCenter: parent.verticalCenter
        hoverEnabled: true
        height: Math.min(48, field.height)
        objectName: "newSessionButton"
        width: height

        background: Rectangle {
            border.color: "#3DFFFFFF"
            border.width: 1
            color: newButton.hovered ? "#14FFFFFF" : "transparent"
            radius: Theme.current.iconButtonRadius
        }
        contentItem: Text {
            color: Theme.current.iconButtonForeground
            font.pixelSize: Theme.scaled(22)
            horizontalAlignment: Text.AlignHCenter
            text: "+"
            verticalAlignment: Text.AlignVCenter
        }

        onClicked: root.bloc.newSession()
    }
}
