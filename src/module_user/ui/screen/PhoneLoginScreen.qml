import QtQuick
import QtQuick.Controls
import Mirelo.Constant
import Mirelo.Core
import Mirelo.UI
import Mirelo.User

// The number page of the phone login: its code page gives back the code, then the login runs
// here.
Page {
    id: root

    required property PhoneLoginBLoC bloc

    function requestCode() {
        const closed = Launch.captchaScreen(root.bloc.phoneController.text);
        if (closed)
            closed.then(code => {
                    if (code !== undefined && code !== null)
                        root.bloc.login(code);
                });
    }

    objectName: "PhoneLoginScreen"
    title: "手机号登录"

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
        spacing: 16
        width: Math.min(parent.width - 48, 400)
        y: 24

        Label {
            color: Theme.current.text
            font.pixelSize: Theme.headlineSize
            text: "手机号登录"
        }

        Label {
            color: Theme.current.textSecondary
            font.pixelSize: Theme.scaled(13)
            text: "未注册手机号验证后将自动登录"
        }

        PhoneField {
            objectName: "phoneField"
            text: root.bloc.phoneController.text
            width: parent.width

            onTextEdited: root.bloc.phoneController.text = text
        }

        StadiumButton {
            objectName: "getCodeButton"
            text: "获取验证码"
            width: parent.width

            onClicked: root.requestCode()
        }
    }
}
