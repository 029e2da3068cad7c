import QtQuick
import QtQuick.Controls
import Mirelo.Constant
import Mirelo.Core
import Mirelo.UI
import Mirelo.User

// The phone settings page: the profile header and six entries.
Page {
    id: root

    required property SettingsBLoC bloc
    readonly property var entries: [{
            "icon": "ic_share.png",
            "title": "分享海报"
        }, {
            "icon": "ic_voice_type.png",
            "title": "语音设置"
        }, {
            "icon": "ic_clear_history.png",
            "title": "清除对话记录"
        }, {
            "icon": "ic_user_protocol.png",
            "title": "用户协议"
        }, {
            "icon": "ic_privacy_policy.png",
            "title": "隐私协议"
        }, {
            "icon": "ic_about.png",
            "title": "关于我们"
        }]

    function run(title) {
        switch (title) {
        case "分享海报":
            return ShareLaunch.posterDest(root);
        case "语音设置":
            return AccountDialogs.showEditVoiceTypeDialog(root).then(voice => {
                    if (voice === 0 || voice === 1)
                        root.bloc.editVoiceType(voice);
                });
        case "清除对话记录":
            return Dialogs.showConfirmDialog(root, "此操作将无法恢复，请谨慎选择", {
                    "title": "清除对话记录"
                }).then(confirmed => {
                    if (confirmed === true)
                        root.bloc.clearHistory();
                });
        case "用户协议":
            return Launch.termsOfService();
        case "隐私协议":
            return Launch.privacyPolicy();
        case "关于我们":
            return Navigator.push("/user/about");
        }
    }

    objectName: "SettingsScreen"

    background: Rectangle {
        color: Theme.current.pageBackground
    }
    header: PreferredAppBar {
        title: "设置中心"
    }

    // A nickname changed from this page closes it.
    Connections {
        function onNicknameEdited() {
            Navigator.nearest(root).popRoute();
        }

        target: ProfileEdits
    }

    Flickable {
        anchors.fill: parent
        boundsBehavior: Flickable.StopAtBounds
        contentHeight: column.implicitHeight

        Column {
            id: column

            spacing: 12
            topPadding: 24
            width: parent.width

            UserBuilder {
                anchors.horizontalCenter: parent.horizontalCenter
                objectName: "settingsProfile"

                builder: Component {
                    UserProfileHeader {
                        bottomPadding: 20
                    }
                }
            }

            Repeater {
                model: root.entries

                PreferredListTile {
                    required property var modelData

                    iconSource: "qrc:/assets/images/" + modelData.icon
                    objectName: "settings_" + modelData.title
                    title: modelData.title
                    width: column.width - 32
                    x: 16

                    onTapped: root.run(modelData.title)
                }
            }
        }
    }
}
