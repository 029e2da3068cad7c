import QtQuick
import QtQuick.Controls
import Mirelo.Constant
import Mirelo.Core
import Mirelo.UI
import Mirelo.User

// The desktop form of the profile header: the avatar in a thin ring with an edit button, and
// the nickname below. A click on either picks an image file as the new avatar.
Column {
    id: root

    // The profile shown: the logged-in user's unless a builder hands one over.
    property var profile: UserBLoC.user.hasError ? null : UserBLoC.user.value
    required property SettingsBLoC bloc

    function changeAvatar() {
        Pickers.pickImage(root).then(media => {
                if (media)
                    root.bloc.editAvatar(media.file);
            });
    }

    objectName: "userProfileHeaderDest"
    spacing: 12

    Item {
        anchors.horizontalCenter: parent.horizontalCenter
        height: 96 + 2 * 3.5
        width: height

        Rectangle {
            anchors.fill: parent
            border.color: "#3DFFFFFF"
            border.width: 0.5
            color: "transparent"
            radius: width / 2
        }

        UserAvatar {
            anchors.centerIn: parent
            avatar: root.profile && root.profile.avatar ? root.profile.avatar : ""
            objectName: "profileAvatar"
            size: 96
            tappable: true

            onTapped: root.changeAvatar()
        }

        RoundButton {
            anchors.bottom: parent.bottom
            anchors.right: parent.right
            height: 28
            objectName: "editAvatar"
            padding: 0
            width: 28

            background: Rectangle {
                color: Theme.current.primary
                radius: width / 2
            }
            contentItem: Text {
                color: "white"
                font.pixelSize: Theme.scaled(16)
                horizontalAlignment: Text.AlignHCenter
                text: "✎"
                verticalAlignment: Text.AlignVCenter
            }

            onClicked: root.changeAvatar()
        }
    }

    Text {
        anchors.horizontalCenter: parent.horizontalCenter
        color: Theme.current.text
        font.pixelSize: Theme.titleMediumSize
        objectName: "nicknameText"
        text: root.profile ? (root.profile.nickname || "Mirelo用户") : ""

        TapHandler {
            onTapped: root.changeAvatar()
        }
    }
}
