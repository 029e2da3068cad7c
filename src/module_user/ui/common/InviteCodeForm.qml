import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Mirelo.Constant
import Mirelo.Core
import Mirelo.UI
import Mirelo.User

// The invitation-code page's content in either form: the friend's code in six cells, optional.
// A code the user completes goes to the service at once; one taken from the clipboard waits for
// "确认". Success or "跳过" leads home; a refused code keeps the page for another try.
Item {
    id: root

    required property InviteCodeBLoC bloc

    function exit() {
        Navigator.popUntil("/app/home");
    }

    implicitHeight: column.implicitHeight + 48
    implicitWidth: 400

    Connections {
        function onSubmitted() {
            root.exit();
        }

        target: root.bloc
    }

    ColumnLayout {
        id: column

        anchors.fill: parent
        anchors.margins: 24
        spacing: 12

        Label {
            color: Theme.current.text
            font.pixelSize: Theme.titleLargeSize
            font.weight: Font.DemiBold
            text: "请输入好友邀请码"
        }

        Label {
            color: Theme.current.textSecondary
            text: "输入好友的邀请码为好友助力"
        }

        Item {
            Layout.fillHeight: true
            Layout.minimumHeight: 24
        }

        Label {
            color: Theme.current.text
            font.weight: Font.DemiBold
            text: "输入邀请码"
        }

        PinCode {
            id: pin

            Layout.alignment: Qt.AlignHCenter
            alphabet: "A-Z0-9"
            autofocus: true
            controller: root.bloc.codeController
            accessibleName: "邀请码"
            objectName: "inviteCode"

            onCompleted: if (!root.bloc.pasted)
                root.bloc.submit()
        }

        RowLayout {
            Layout.alignment: Qt.AlignHCenter
            spacing: 12
            visible: root.bloc.pasted

            Label {
                color: Theme.current.textSecondary
                text: "已填入剪贴板中的邀请码"
            }

            ConfirmButton {
                objectName: "confirmInviteCode"

                onClicked: root.bloc.submit()
            }
        }

        Label {
            color: Theme.current.textSecondary
            text: "选填"
        }

        StadiumButton {
            Layout.fillWidth: true
            backgroundColor: Theme.current.primary
            objectName: "skipInviteCode"
            text: "跳过"

            onClicked: root.exit()
        }
    }
}
