import QtQuick
import QtQuick.Controls
import Mirelo.Constant
import Mirelo.Core
import Mirelo.UI

// The rail's user button: the avatar and nickname while a profile is known. Its menu is built
// when it opens, from whether a login token is stored at that moment.
ToolButton {
    id: root

    readonly property alias menu: menu

    Accessible.name: ToolTip.text
    ToolTip.text: "用户信息"
    ToolTip.visible: hovered
    implicitWidth: 64
    objectName: "userMenuButton"

    background: null
    contentItem: UserBuilder {
        objectName: "userFace"

        builder: Column {
            property var profile

            spacing: 4

            UserAvatar {
                anchors.horizontalCenter: parent.horizontalCenter
                avatar: parent.profile && parent.profile.avatar ? parent.profile.avatar : ""
                size: 48
            }

            Label {
                color: Theme.current.text
                elide: Text.ElideRight
                font.pixelSize: Theme.scaled(12)
                fontSizeMode: Text.HorizontalFit
                horizontalAlignment: Text.AlignHCenter
                minimumPixelSize: 8
                objectName: "nickname"
                text: parent.profile ? (parent.profile.nickname || "Mirelo用户") : ""
                width: root.implicitWidth
            }
        }
        // the placeholder picture stands for the profile icon
        fallback: UserAvatar {
            size: 48
        }
    }

    onClicked: {
        menu.loggedIn = UserBLoC.isLoggedIn();
        // Beside the rail, clear of a nickname that runs past the button.
        menu.popup(root, root.width + 12, 0);
    }

    UserMenu {
        id: menu
    }
}
