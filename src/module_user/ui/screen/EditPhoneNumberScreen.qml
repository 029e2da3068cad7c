import QtQuick
import QtQuick.Controls
import Mirelo.Constant
import Mirelo.Core
import Mirelo.UI
import Mirelo.User

// The phone-number change page: the new number, then the code page for it.
Page {
    id: root

    required property EditPhoneNumberBLoC bloc

    function requestCode() {
        const code = Launch.captchaScreen(root.bloc.phoneController.text);
        if (code)
            code.then(entered => {
                    if (entered !== undefined)
                        root.bloc.editPhoneNumber(entered);
                });
    }

    objectName: "EditPhoneNumberScreen"
    title: "修改手机号"

    background: Rectangle {
        color: Theme.current.pageBackground
    }
    header: PreferredAppBar {
    }

    Column {
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 24
        width: Math.min(parent.width - 48, 400)
        y: 24

        Text {
            color: Theme.current.text
            font.pixelSize: Theme.scaled(24)
            font.weight: Font.DemiBold
            text: "修改手机号"
        }

        PhoneField {
            objectName: "phoneField"
            text: root.bloc.phoneController.text
            width: parent.width

            onTextEdited: root.bloc.phoneController.text = text
        }

        StadiumButton {
            objectName: "codeButton"
            text: "获取验证码"
            width: parent.width

            onClicked: root.requestCode()
        }
    }
}
