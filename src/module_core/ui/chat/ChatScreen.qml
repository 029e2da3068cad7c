import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Mirelo.Constant
import Mirelo.UI
import Mirelo.Core

// The mobile chat page of one session; its holder comes from Chats.open and ends with the page.
Page {
    id: root

    required property ChatBLoC chat
    // The title as it was when the page opened.
    property string initialTitle

    Component.onCompleted: {
        const session = chat ? chat.session.value : null;
        initialTitle = session && session.title ? session.title : "";
    }
    Component.onDestruction: Chats.close(chat)

    ChatShareMenu {
        id: shareMenu

        chat: root.chat
        desktop: false
        list: list
    }

    background: Rectangle {
        color: Theme.current.background
    }
    title: initialTitle !== "" ? initialTitle : "聊天"

    header: PreferredAppBar {
        title: root.initialTitle

        ChatIconButton {
            id: shareButton

            tip: "分享"
            iconPath: ChatIcons.shareUp
            objectName: "shareButton"

            onClicked: shareMenu.popup(shareButton, 0, shareButton.height)
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        MessageList {
            id: list

            Layout.fillHeight: true
            Layout.fillWidth: true
            chat: root.chat
            desktop: false
        }

        PresetPanel {
            Layout.fillWidth: true
            chat: root.chat
        }

        Composer {
            Layout.fillWidth: true
            chat: root.chat
        }
    }
}
