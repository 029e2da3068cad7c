import QtQuick
import QtQuick.Controls
import Qt5Compat.GraphicalEffects
import Mirelo.Constant
import Mirelo.Core
import Mirelo.UI
import Mirelo.User

// The phone login chooser: by phone number, or by Apple on Apple platforms.
Page {
    id: root

    required property LoginBLoC bloc

    objectName: "LoginScreen"
    title: "登录"

    background: Rectangle {
        color: Theme.current.pageBackground
    }
    header: PreferredAppBar {
    }

    Connections {
        function onLoggedIn(knownUser) {
            AfterLogin.afterLogin(root, knownUser);
        }

        target: root.bloc
    }

    Column {
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 24
        width: Math.min(parent.width - 48, 400)
        y: 48

        Image {
            id: icon

            height: 80
            source: "qrc:/assets/images/ic_launcher.png"
            sourceSize: Qt.size(160, 160)
            visible: false
            width: 80
        }

        OpacityMask {
            anchors.horizontalCenter: parent.horizontalCenter
            height: 80
            source: icon
            width: 80

            maskSource: Rectangle {
                height: 80
                radius: 12
                width: 80
            }
        }

        Image {
            anchors.horizontalCenter: parent.horizontalCenter
            fillMode: Image.PreserveAspectFit
            source: "qrc:/assets/images/ic_app_name.png"
            width: 120
        }

        StadiumButton {
            backgroundColor: "#272A4E"
            iconSource: "qrc:/assets/images/ic_phone.png"
            objectName: "phoneLoginButton"
            text: "手机号登录"
            width: parent.width

            onClicked: Launch.phoneLoginScreen()
        }

        StadiumButton {
            backgroundColor: "#272A4E"
            objectName: "appleButton"
            text: "通过 Apple 登录"
            visible: root.bloc.appleSignIn
            width: parent.width

            onClicked: root.bloc.signInWithApple()
        }
    }

    Protocol {
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 24
        anchors.horizontalCenter: parent.horizontalCenter
        mobile: true
    }
}
