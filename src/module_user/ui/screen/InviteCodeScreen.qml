import QtQuick
import QtQuick.Controls
import Mirelo.Constant
import Mirelo.User

// The invitation-code page on a phone, shown once after a registration, without a title bar;
// going back is blocked.
Page {
    id: root

    required property InviteCodeBLoC bloc

    objectName: "InviteCodeScreen"
    title: "邀请码"

    background: Rectangle {
        color: Theme.current.pageBackground
    }

    InviteCodeForm {
        anchors.fill: parent
        anchors.topMargin: 24
        bloc: root.bloc
    }
}
