import QtQuick
import Qt5Compat.GraphicalEffects
import Mirelo.Core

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
        Image {
            fillMode: Image.PreserveAspectCrop
            height: 32
            layer.enabled: GraphicsInfo.api !== GraphicsInfo.Software
            source: ChatIcons.picture(root.avatar)
            sourceSize.width: 64
            width: 32

            layer.effect: OpacityMask {
                maskSource: Rectangle {
                    height: 32
                    radius: 16
                    width: 32
                }
            }
        }
    }

    Component.onCompleted: avatar = chat ? chat.avatar : ""
}
