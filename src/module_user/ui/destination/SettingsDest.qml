import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Mirelo.Constant
import Mirelo.Core
import Mirelo.UI
import Mirelo.User

// The desktop settings tab: the 300-wide column (title, profile header, entries), a divider,
// and the detail pane, which shows the about page from the start.
Item {
    id: root

    property SettingsBLoC bloc: SettingsBLoC {
    }
    readonly property var entries: [{
            "icon": "ic_share.png",
            "title": "分享海报"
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
        case "清除对话记录":
            return Dialogs.showConfirmDialog(root, "是否清除对话记录, 清除后不可恢复!").then(confirmed => {
                    if (confirmed === true)
                        root.bloc.clearHistory();
                });
        case "用户协议":
            return LinkOpener.open(Launch.termsOfServiceUrl);
        case "隐私协议":
            return LinkOpener.open(Launch.privacyPolicyUrl);
        case "关于我们":
            return showAbout();
        }
    }

    // The about page is the only detail page; asking for it while it shows keeps it.
    function showAbout() {
        if (!detail.child)
            detail.child = aboutPane;
    }

    objectName: "SettingsDest"

    Component.onCompleted: showAbout()

    Component {
        id: aboutPane

        AboutDest {
        }
    }

    RowLayout {
        anchors.fill: parent
        spacing: 0

        Flickable {
            Layout.fillHeight: true
            Layout.preferredWidth: 300
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            contentHeight: column.implicitHeight

            Column {
                id: column

                spacing: 8
                topPadding: 24
                width: parent.width

                Label {
                    color: Theme.current.text
                    font.pixelSize: Theme.headlineSize
                    leftPadding: 16
                    text: "设置"
                }

                UserBuilder {
                    anchors.horizontalCenter: parent.horizontalCenter
                    objectName: "settingsProfile"

                    builder: Component {
                        UserProfileHeaderDest {
                            bloc: root.bloc
                            bottomPadding: 16
                            topPadding: 16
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
                        width: column.width - 16
                        x: 8

                        onTapped: root.run(modelData.title)
                    }
                }
            }
        }

        Rectangle {
            Layout.fillHeight: true
            Layout.preferredWidth: 1
            color: "#1FFFFFFF"
        }

        TertiarySwitcher {
            id: detail

            Layout.fillHeight: true
            Layout.fillWidth: true
            objectName: "settingsDetail"
        }
    }
}
