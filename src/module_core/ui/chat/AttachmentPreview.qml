import QtQuick
import QtQuick.Layouts
import Mirelo.Constant
import Mirelo.UI
import Mirelo.Core

// What goes with the next question: the file first, then the code, each with its remove button.
ColumnLayout {
    id: root

    required property ChatBLoC chat
    readonly property var pending: chat ? chat.attachment.value : null
    readonly property string filePath: pending && pending.file ? pending.file : ""
    readonly property var code: pending && pending.code ? pending.code : null

    spacing: 8
    visible: filePath !== "" || code !== null

    Rectangle {
        Layout.alignment: Qt.AlignRight
        Layout.maximumWidth: 480
        Layout.preferredWidth: fileRow.implicitWidth + 16
        color: Theme.current.surfaceVariant
        implicitHeight: 36
        objectName: "fileEntry"
        radius: 8
        visible: root.filePath !== ""

        RowLayout {
            id: fileRow

            anchors.fill: parent
            anchors.leftMargin: 8
            anchors.rightMargin: 8
            spacing: 6

            ChatIcon {
                color: Theme.current.icon
                path: ChatIcons.folder
                size: 18
            }

            Text {
                Layout.fillWidth: true
                color: Theme.current.text
                elide: Text.ElideMiddle
                font.pixelSize: Theme.scaled(13)
                text: root.filePath.split("/").pop()
            }

            ChatIconButton {
                iconPath: ChatIcons.closeCircle
                iconSize: 16
                objectName: "removeFile"

                onClicked: root.chat.removeAttachmentFile()
            }
        }
    }

    Rectangle {
        Layout.alignment: Qt.AlignRight
        Layout.maximumHeight: 200
        Layout.maximumWidth: 360
        Layout.preferredHeight: codeView.implicitHeight
        Layout.preferredWidth: 360
        color: "#292C33"
        objectName: "codeEntry"
        radius: 8
        visible: root.code !== null

        Markdown {
            id: codeView

            anchors.fill: parent
            copyable: false
            data: root.code ? Chats.fencedCode(root.code.language ?? -1, root.code.code || "") : ""
            scrollable: true
        }

        ChatIconButton {
            anchors.right: parent.right
            anchors.top: parent.top
            iconPath: ChatIcons.closeCircle
            iconSize: 16
            objectName: "removeCode"

            onClicked: root.chat.removeAttachmentCode()
        }
    }
}
