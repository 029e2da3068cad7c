import QtQuick
import Mirelo.UI
import Mirelo.Core

// The answer quoted in the next question, with a button to drop it.
ComposerNote {
    id: root

    required property ChatBLoC chat
    readonly property var quoted: chat ? chat.quotedMessage.value : null

    dismissTip: "取消引用"
    iconPath: ChatIcons.reply
    text: quoted && quoted.text ? MarkdownActions.plainText(quoted.text) : ""

    onDismissed: chat.clearQuote()
}
