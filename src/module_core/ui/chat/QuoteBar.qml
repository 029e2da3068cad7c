import QtQuick
import QtQuick.Layouts
import Mirelo.Constant
import Mirelo.UI
import Mirelo.Core

// The answer quoted in the next question, with a button to drop it.
RowLayout {
    id: root

    required property ChatBLoC chat
    readonly property var quoted: chat ? chat.quotedMessage.value : null

    spacing: 8

    ChatIcon {
        color: Theme.current.icon
        path: ChatIcons.reply
        size: 18
    }

    Rectangle {
        color: Theme.current.primary
        implicitHeight: 18
        implicitWidth: 3
        radius: 1
    }

    Text {
        Layout.fillWidth: true
        color: Theme.current.textSecondary
        elide: Text.ElideRight
        font.pixelSize: Theme.scaled(13)
        maximumLineCount: 1
        objectName: "quotedText"
        text: root.quoted && root.quoted.text ? MarkdownActions.plainText(root.quoted.text).replace(/\s+/g, " ") : ""
    }

    ChatIconButton {
        iconPath: ChatIcons.closeCircle
        iconSize: 16
        objectName: "removeQuote"

        onClicked: root.chat.clearQuote()
    }
}
