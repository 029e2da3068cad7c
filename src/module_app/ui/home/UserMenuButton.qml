import QtQuick
import QtQuick.Controls
import Mirelo.Constant
import Mirelo.Core
import Mirelo.UI

// The rail's user button: the avatar and nickname while a profile is known. Its menu is built
// when it opens, from whether a login token is stored at that moment.
ToolButton {
    id: root

    readonly property var profile: UserBLoC.user.value
    readonly property alias menu: menu

    ToolTip.text: "用户信息"
    ToolTip.visible: hovered
    implicitWidth: 64
    objectName: "userMenuButton"

    background: null
    contentItem: Column {
        spacing: 4

        UserAvatar {
            anchors.horizontalCenter: parent.horizontalCenter
            avatar: root.profile && root.profile.avatar ? root.profile.avatar : ""
            size: 48
        }

        Label {
            color: Theme.current.text
            elide: Text.ElideRight
            font.pixelSize: 12
            fontSizeMode: Text.HorizontalFit
            horizontalAlignment: Text.AlignHCenter
            minimumPixelSize: 8
            text: root.profile ? (root.profile.nickname || "Mirelo用户") : ""
            visible: !!root.profile
            width: root.implicitWidth
        }
    }

    onClicked: {
        menu.loggedIn = UserBLoC.isLoggedIn();
        menu.popup(root, root.width, 0);
    }

    UserMenu {
        id: menu
    }
}
