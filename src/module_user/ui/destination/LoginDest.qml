import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Mirelo.Constant
import Mirelo.Core
import Mirelo.UI
import Mirelo.User

// The desktop login, a dialog page: number, code, consent and the login buttons.
Item {
    id: root

    required property LoginBLoC bloc

    implicitHeight: column.implicitHeight + 64
    implicitWidth: 400
    objectName: "LoginDest"

    Connections {
        function onLoggedIn(knownUser) {
            AfterLogin.afterLogin(root, knownUser);
        }

        target: root.bloc
    }

    ColumnLayout {
        id: column

        anchors.left: parent.left
        anchors.margins: 32
        anchors.right: parent.right
        anchors.top: parent.top
        spacing: 8

        Image {
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredHeight: 80
            Layout.preferredWidth: 80
            source: "qrc:/assets/images/ic_launcher_rc.png"
            sourceSize: Qt.size(160, 160)
        }

        Image {
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: 64
            fillMode: Image.PreserveAspectFit
            source: "qrc:/assets/images/ic_app_name.png"
        }

        Label {
            Layout.topMargin: 8
            color: Theme.current.text
            font.family: ShippedFonts.title
            font.pixelSize: Theme.headlineSize
            text: "手机号登录"
        }

        Label {
            color: "#959B9D"
            font.pixelSize: Theme.scaled(13)
            text: "未注册手机号验证后将自动登录"
        }

        Label {
            Layout.topMargin: 8
            color: Theme.current.text
            text: "手机号"
        }

        PhoneField {
            Layout.fillWidth: true
            objectName: "phoneField"
            text: root.bloc.phoneController.text

            onTextEdited: root.bloc.phoneController.text = text
        }

        Label {
            Layout.topMargin: 8
            color: Theme.current.text
            text: "验证码"
        }

        CodeField {
            Layout.fillWidth: true
            count: root.bloc.fetchCount.value || 0
            objectName: "codeField"
            text: root.bloc.codeController.text

            onCodeRequested: root.bloc.fetchCaptcha()
            onTextEdited: root.bloc.codeController.text = text
        }

        Protocol {
            Layout.topMargin: 4
        }

        StadiumButton {
            Layout.fillWidth: true
            Layout.topMargin: 8
            objectName: "loginButton"
            text: "登录"

            onClicked: root.bloc.login()
        }

        StadiumButton {
            Layout.fillWidth: true
            backgroundColor: "#272A4E"
            objectName: "appleButton"
            text: "通过 Apple 登录"
            visible: root.bloc.appleSignIn

            onClicked: root.bloc.signInWithApple()
        }
    }
}
