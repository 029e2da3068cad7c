import QtQuick
import QtQuick.Controls
import Mirelo.Constant
import Mirelo.UI

// The desktop code field: filled in the primary colour at 30 %, the code button at its end.
TextField {
    id: root

    property alias count: button.count

    signal codeRequested

    Accessible.name: placeholderText
    color: Theme.current.text
    inputMethodHints: Qt.ImhDigitsOnly
    placeholderText: "请输入验证码"
    placeholderTextColor: Theme.current.textSecondary
    rightPadding: button.width + 12

    background: Rectangle {
        color: Qt.rgba(Theme.current.primary.r, Theme.current.primary.g, Theme.current.primary.b, 0.3)
        implicitHeight: 48
        radius: Theme.current.textFieldRadius
    }

    CaptchaButton {
        id: button

        anchors.right: parent.right
        anchors.rightMargin: 4
        anchors.verticalCenter: parent.verticalCenter
        objectName: "codeButton"

        onRequest: root.codeRequested()
    }
}
