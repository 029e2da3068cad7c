import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Mirelo.Constant
import Mirelo.UI
import Mirelo.Core

// The title, role text and avatar of a session. Only collects them: confirming finishes with
// [title, role, avatar], where a picked avatar is a local path.
DialogForm {
    id: root

    property var session: null
    readonly property var prompt: session && session.systemPrompt ? session.systemPrompt : null
    property string avatar: prompt && prompt.avatar ? prompt.avatar : "assets/images/ph_avatar.png"

    maximumWidth: 400

    ColumnLayout {
        spacing: 16
        width: 400

        Text {
            Layout.margins: 24
            Layout.bottomMargin: 0
            color: Theme.current.text
            font.pixelSize: Theme.titleLargeSize
            font.weight: Font.DemiBold
            text: "会话设置"
        }

        Item {
            Layout.alignment: Qt.AlignHCenter
            implicitHeight: 96
            implicitWidth: 96

            UserAvatar {
                anchors.fill: parent
                avatar: ChatIcons.picture(root.avatar)
                objectName: "settingsAvatar"
                size: 96
            }

            ChatIconButton {
                anchors.bottom: parent.bottom
                anchors.right: parent.right
                iconPath: "M4 20l4-1 11-11-3-3L5 16z M14 7l3 3"
                iconSize: 14
                objectName: "editAvatar"

                background: Rectangle {
                    color: Theme.current.primary
                    radius: width / 2
                }

                onClicked: Pickers.pickImage(root).then(picked => {
                        if (picked && picked.file)
                            root.avatar = picked.file;
                    })
            }
        }

        SettingsRow {
            label: "会话标题"

            TextField {
                id: titleField

                Layout.fillWidth: true
                objectName: "titleField"
                text: root.session && root.session.title ? root.session.title : ""
            }
        }

        SettingsRow {
            label: "角色设定"

            ScrollView {
                Layout.fillWidth: true
                Layout.preferredHeight: Math.min(roleField.implicitHeight, roleMetrics.lineSpacing * 8 + roleField.topPadding + roleField.bottomPadding)

                TextArea {
                    id: roleField

                    objectName: "roleField"
                    text: root.prompt && root.prompt.content ? root.prompt.content : ""
                    wrapMode: TextArea.Wrap

                    FontMetrics {
                        id: roleMetrics

                        font: roleField.font
                    }
                }
            }
        }

        RowLayout {
            Layout.alignment: Qt.AlignRight
            Layout.margins: 24
            Layout.topMargin: 0
            spacing: 8

            PillButton {
                color: Qt.rgba(Theme.current.primary.r, Theme.current.primary.g, Theme.current.primary.b, 0.5)
                objectName: "settingsCancel"
                text: "取消"

                onClicked: root.finish(undefined)
            }

            ConfirmButton {
                objectName: "settingsConfirm"

                onClicked: root.finish([titleField.text, roleField.text, root.avatar])
            }
        }
    }
}
