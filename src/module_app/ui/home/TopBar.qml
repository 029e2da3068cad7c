import QtQuick
import QtQuick.Controls
import Mirelo.Constant
import Mirelo.Core
import Mirelo.UI

// The mobile home's top bar: the drawer button, the tab's title (the name's picture on the
// session tab) and the user button.
ToolBar {
    id: root

    required property int currentTab
    readonly property string title: HomeHubBLoC.tabTitle(currentTab)

    signal menuRequested

    implicitHeight: 56

    background: Item {
    }

    ToolButton {
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        icon.color: "transparent"
        icon.source: "qrc:/assets/images/ic_menu.webp"
        objectName: "drawerButton"

        background: Item {
        }

        onClicked: root.menuRequested()
    }

    Image {
        anchors.centerIn: parent
        fillMode: Image.PreserveAspectFit
        height: 24
        source: "qrc:/assets/images/ic_app_name.png"
        visible: root.title === S.app_name
    }

    Label {
        anchors.centerIn: parent
        color: Theme.current.text
        font.pixelSize: Theme.titleMediumSize
        font.weight: Font.Medium
        text: root.title
        visible: root.title !== S.app_name
    }

    ToolButton {
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        objectName: "userButton"

        background: Item {
        }

        onClicked: Navigator.push(face.profile ? "/user/settings" : "/user/login")

        UserBuilder {
            id: face

            anchors.centerIn: parent

            builder: UserAvatar {
                property var profile

                avatar: profile && profile.avatar ? profile.avatar : ""
                size: 36
            }
            // the placeholder picture stands for the person icon
            fallback: UserAvatar {
                size: 36
            }
        }
    }
}
