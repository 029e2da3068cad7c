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
    minimumWidth: 400
    padding: 24

    contentItem: ColumnLayout {
        spacing: 16

        Text {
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
                tip: "更换头像"

                background: Rectangle {
                    color: Theme.current.primary
                    radius: width / 2
                }

                onClicked: Pickers.pickImage(root.contentItem).then(picked => {
                        if (picked && picked.file)
                            root.avatar = picked.file;
                    })
            }
        }

        SettingsRow {
            label: "会话标题"

            FilledField {
                id: titleField

                Layout.fillWidth: true
                // Named by its row's label for screen readers (it shows no placeholder).
                Accessible.name: "会话标题"
                objectName: "titleField"
                text: root.session && root.session.title ? root.session.title : ""
            }
        }

        SettingsRow {
            Layout.fillHeight: true
            label: "角色设定"

            FilledTextArea {
                id: roleField

                Layout.fillHeight: true
                Layout.fillWidth: true
                Layout.minimumHeight: lineHeight + area.topPadding + area.bottomPadding
                Layout.preferredHeight: implicitHeight
                accessibleName: "角色设定"
                maximumLines: 8
                objectName: "roleField"
                text: root.prompt && root.prompt.content ? root.prompt.content : ""
            }
        }

        RowLayout {
            Layout.alignment: Qt.AlignRight
            spacing: 8

            CancelButton {
                objectName: "settingsCancel"
            }

            ConfirmButton {
                objectName: "settingsConfirm"

                onClicked: root.finish([titleField.text, roleField.text, root.avatar])
            }
        }
    }
}
