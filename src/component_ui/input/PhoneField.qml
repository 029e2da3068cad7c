import QtQuick
import QtQuick.Controls
import Mirelo.Constant

// A filled single-line field for a mainland China mobile number, after a fixed "+86". It takes
// at most 11 characters (longer input is cut) and leaves checking the number to its screen.
FilledField {
    id: root

    inputMethodHints: Qt.ImhDialableCharactersOnly
    leftPadding: prefix.width + 20
    maximumLength: 11
    placeholderText: "请输入手机号码"

    Text {
        id: prefix

        anchors.left: parent.left
        anchors.leftMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        color: Theme.current.text
        font: root.font
        text: "+86"
    }
}
