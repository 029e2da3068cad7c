import QtQuick
import QtQuick.Controls
import Mirelo.Constant
import Mirelo.Core
import Mirelo.UI

// A plain page body: the registration worked; "跳过" goes on without an invitation code.
Column {
    id: root

    spacing: 24

    Label {
        anchors.horizontalCenter: parent.horizontalCenter
        color: Theme.current.text
        font.pixelSize: Theme.titleLargeSize
        text: "注册成功"
    }

    PillButton {
        anchors.horizontalCenter: parent.horizontalCenter
        objectName: "skipInviteCode"
        text: "跳过"

        onClicked: Navigator.popUntil("/app/home")
    }
}
