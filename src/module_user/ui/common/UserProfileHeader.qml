import QtQuick
import QtQuick.Controls
import Mirelo.Constant
import Mirelo.Core
import Mirelo.UI
import Mirelo.User

// The phone form of the profile header (settings page and drawer): the avatar, which a tap
// changes through the picker sheet, and the nickname, which a tap changes through its dialog.
Column {
    id: root

    // The profile shown: the logged-in user's unless a builder hands one over.
    property var profile: UserBLoC.user.hasError ? null : UserBLoC.user.value

    function changeAvatar() {
        Dialogs.showImagePickerDialog(root, S.choose_avatar).then(media => {
                if (media)
                    ProfileEdits.editAvatar(media.file);
            });
    }

    function changeNickname() {
        AccountDialogs.showEditNicknameDialog(root).then(nickname => {
                if (nickname !== undefined)
                    ProfileEdits.editNickname(nickname);
            });
    }

    objectName: "userProfileHeader"
    spacing: 12

    UserAvatar {
        anchors.horizontalCenter: parent.horizontalCenter
        avatar: root.profile && root.profile.avatar ? root.profile.avatar : ""
        Accessible.name: "更换头像"
        objectName: "profileAvatar"
        size: 80
        tappable: true

        badge: Component {
            Image {
                height: 24
                source: "qrc:/assets/images/ic_edit_avatar.png"
                sourceSize: Qt.size(48, 48)
                width: 24
            }
        }

        onTapped: root.changeAvatar()
    }

    Row {
        Accessible.description: "修改昵称"
        Accessible.name: nicknameText.text
        Accessible.role: Accessible.Button
        Accessible.onPressAction: root.changeNickname()
        anchors.horizontalCenter: parent.horizontalCenter
        objectName: "profileNickname"
        spacing: 4

        Text {
            id: nicknameText
            anchors.verticalCenter: parent.verticalCenter
            color: Theme.current.text
            font.bold: true
            font.italic: true
            font.pixelSize: Theme.bodySmallSize

            objectName: "nicknameText"
            text: root.profile ? (root.profile.nickname || "Mirelo用户") : ""
        }

        Image {
            anchors.verticalCenter: parent.verticalCenter
            height: 16
            source: "qrc:/assets/images/ic_edit_nickname.png"
            sourceSize: Qt.size(32, 32)
            width: 16
        }

        TapHandler {
            onTapped: root.changeNickname()
        }
    }
}
