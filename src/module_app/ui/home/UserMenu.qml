import QtQuick
import QtQuick.Controls
import Mirelo.Constant
import Mirelo.Core
import Mirelo.User

// The desktop user menu. Entries depend on `loggedIn`, read when the menu opens.
Menu {
    id: root

    property bool loggedIn: false

    width: 150

    UserMenuEntry {
        height: root.loggedIn ? 0 : implicitHeight
        objectName: "menuLogin"
        text: "登录"
        visible: !root.loggedIn

        contentItem: Item {
            implicitHeight: 30

            LoginPicture {
                anchors.centerIn: parent
                height: 30
                width: 120
            }
        }

        onTriggered: Launch.loginDest()
    }

    UserMenuEntry {
        icon.source: "qrc:/assets/images/ic_share.png"
        objectName: "menuShare"
        text: "分享好友"

        onTriggered: Navigator.push("/user/share")
    }

    UserMenuEntry {
        icon.source: "qrc:/assets/images/ic_settings.png"
        objectName: "menuSettings"
        text: "设置中心"

        onTriggered: HomeHubBLoC.selectTab(3)
    }

    UserMenuEntry {
        icon.source: "qrc:/assets/images/ic_feedback.png"
        objectName: "menuFeedback"
        text: "意见反馈"

        onTriggered: AccountDialogs.launchFeedbackDest(root.parent)
    }

    UserMenuEntry {
        height: root.loggedIn ? 48 : 0
        icon.source: "qrc:/assets/images/ic_logout.png"
        objectName: "menuLogout"
        text: "退出登录"
        visible: root.loggedIn

        onTriggered: AccountFlows.desktopLogout(root.parent)
    }

    UserMenuEntry {
        height: root.loggedIn ? 48 : 0
        icon.source: "qrc:/assets/images/ic_clear_history.png"
        objectName: "menuUnregister"
        text: "注销账号"
        visible: root.loggedIn

        onTriggered: AccountFlows.unregister(root.parent)
    }
}
