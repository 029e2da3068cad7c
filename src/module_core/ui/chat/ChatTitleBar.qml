import QtQuick
import Mirelo.Core
import Mirelo.UI

// The desktop pane's window title: the assistant's avatar, the session title as stored, share
// and settings.
WindowTitle {
    id: root

    required property ChatBLoC chat
    // Read once, when the pane is built.
    property string avatar
    readonly property var session: chat ? chat.session.value : null

    // `button`: where the share choices open.
    signal shareRequested(Item button)
    signal settingsRequested

    title: root.session && root.session.title ? root.session.title : ""

    actions: [
        Component {
            ChatIconButton {
                id: shareButton

                iconPath: ChatIcons.shareUp
                objectName: "shareButton"
                tip: "分享"

                onClicked: root.shareRequested(shareButton)
            }
        },
        Component {
            ChatIconButton {
                iconPath: ChatIcons.settings
                objectName: "settingsButton"
                tip: "会话设置"

                onClicked: root.settingsRequested()
            }
        }
    ]
    leading: Component {
        RoundImage {
            height: 32
            sourceSize.width: 64
            wanted: ChatIcons.picture(root.avatar)
            width: 32
        }
    }

    Component.onCompleted: avatar = chat ? chat.avatar : ""
}
