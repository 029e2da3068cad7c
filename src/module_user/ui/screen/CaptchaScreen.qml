import QtQuick
import QtQuick.Controls
import Mirelo.Constant
import Mirelo.Core
import Mirelo.UI
import Mirelo.User

// The code page: the six digits sent to the number; it closes giving back what was entered.
Page {
    id: root

    required property CaptchaBLoC bloc

    function giveBack() {
        Navigator.nearest(root).popRoute(root.bloc.codeController.text);
    }

    objectName: "CaptchaScreen"
    title: "输入验证码"

    background: Rectangle {
        color: Theme.current.pageBackground
    }
    header: PreferredAppBar {
    }

    Column {
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 16
        width: Math.min(parent.width - 48, 400)
        y: 24

        Label {
            color: Theme.current.text
            font.pixelSize: Theme.headlineSize
            text: "输入验证码"
        }

        Label {
            color: Theme.current.textSecondary
            text: "已发送验证码至 <font color=\"" + Theme.current.text + "\">" + root.bloc.phoneController.text + "</font>"
            textFormat: Text.StyledText
        }

        PinCode {
            anchors.horizontalCenter: parent.horizontalCenter
            autofocus: true
            controller: root.bloc.codeController
            objectName: "pinCode"

            onCompleted: root.giveBack()
        }

        CaptchaButton {
            anchors.horizontalCenter: parent.horizontalCenter
            count: root.bloc.fetchCount.value || 0
            objectName: "codeButton"

            onRequest: root.bloc.fetchCaptcha()
        }

        StadiumButton {
            backgroundColor: "#5355EA"
            objectName: "continueButton"
            text: "继续"
            width: parent.width

            onClicked: root.giveBack()
        }
    }
}
