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

    Accessible.name: title
    implicitHeight: 56

    // Opaque, in the page's colour: the pages' grids and lists scroll up beneath the bar.
    background: Rectangle {
        color: Theme.current.pageBackground.a > 0 ? Theme.current.pageBackground : Theme.current.background
    }

    ImageButton {
        anchors.left: parent.left
        anchors.leftMargin: 4
        anchors.verticalCenter: parent.verticalCenter
        icon.source: "qrc:/assets/images/ic_menu.webp"
        objectName: "drawerButton"
        text: "菜单"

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

    // The avatar is the button's face, so the button is as large as it and inside the bar.
    AbstractButton {
        anchors.right: parent.right
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        implicitHeight: 36
        Accessible.name: face.profile ? "设置中心" : "登录"
        implicitWidth: 36
        objectName: "userButton"

        contentItem: UserBuilder {
            id: face

            builder: UserAvatar {
                property var profile

                avatar: profile && profile.avatar ? profile.avatar : ""
                size: 36
            }
            fallback: Image {
                fillMode: Image.PreserveAspectFit
                objectName: "personIcon"
                source: "qrc:/assets/images/ic_person.png"
                sourceSize.width: 72
            }
        }

        onClicked: Navigator.push(face.profile ? "/user/settings" : "/user/login")
    }
}
