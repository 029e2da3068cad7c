import QtQuick
import Mirelo.UI
import Mirelo.Core

// Speak, copy, favourite and ask again of one answer.
Row {
    id: root

    // Gives the answer's text when an operation needs it.
    property var answerText: () => ""
    property ChatBLoC chat
    property bool favorite: false
    property int row

    spacing: 4

    ImageButton {
        icon.source: "qrc:/assets/images/ic_earphone.webp"
        iconSize: 18
        implicitHeight: 26
        implicitWidth: 26
        objectName: "speakButton"
        text: "朗读"

        onClicked: Chats.speak(root.answerText())
    }

    ImageButton {
        icon.source: "qrc:/assets/images/ic_copy.webp"
        iconSize: 18
        implicitHeight: 26
        implicitWidth: 26
        objectName: "copyButton"
        text: "复制"

        onClicked: MarkdownActions.copy(root.answerText())
    }

    // The phone keeps favourites too: its star shows and changes whether this answer is one.
    ChatIconButton {
        iconColor: root.favorite ? ChatIcons.favoriteColor : "white"
        iconPath: ChatIcons.favorite
        iconSize: 18
        implicitHeight: 26
        implicitWidth: 26
        objectName: "favoriteAnswer"
        tip: root.favorite ? "取消收藏" : "收藏"
        visible: !!root.chat

        onClicked: root.chat.favoriteMessage(root.row)
    }

    RegenerateButton {
        chat: root.chat
        iconSize: 18
        implicitHeight: 26
        implicitWidth: 26
        row: root.row
    }
}
